/*
 * Exercises the UI widgets through direct calls, through the name-based field and method access
 * that scene files use, and through the timeline events, log entries and GUI labels they leave
 * behind. Several tests build an object outside the scene, write its fields and only then call
 * add_root: writes before that point count as loading and raise nothing, while later changes are
 * reported. The button tests sit under nested canvases, so that pressing can be checked against
 * the state of the ancestors. UiRecorder and Raised collect what bindings and listeners deliver,
 * in order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/GuiService.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/EngineTestSupport.h"

namespace engine {
namespace {

using testing::TestScene;

// A target for scene-file style bindings: records every call it receives.
struct UiRecorder : Component {
  std::vector<std::string> calls;
  void record(std::string what) { calls.push_back(std::move(what)); }
  void flag(bool on) { calls.push_back(on ? "flag on" : "flag off"); }
};

}  // namespace

// The specialization has to stand in engine itself, next to the template it specializes, so the
// unnamed namespace is closed above and reopened below. The registration runs with the program's
// static initialization, ahead of the test bodies that bind to "Record" and "Flag".
template <>
const Registered Registration<UiRecorder>::registered =
    register_component<UiRecorder>("UiTestRecorder")
        .method("Record", &UiRecorder::record)
        .method("Flag", &UiRecorder::flag);

namespace {

// Without an argument the binding carries a null pointer, and the method then receives the event's
// own value; the toggle test relies on this to hand Flag its bool. With an argument, the method
// receives that fixed value instead.
EventBinding binding(UiRecorder& target, std::string method, std::optional<Value> arg = {}) {
  return {Ref<Component>(&target), std::move(method),
          arg ? std::make_shared<Value>(*arg) : nullptr};
}

// The result points into the timeline's own events, oldest first. Call it after the last change
// under test and do not keep the pointers across further ones.
std::vector<const Timeline::Event*> events_of(Engine& e, std::string_view kind) {
  std::vector<const Timeline::Event*> out;
  for (const auto& ev : e.timeline().events()) {
    if (ev.kind == kind) out.push_back(&ev);
  }
  return out;
}

// An absent field and a field that holds no string both give "<missing>", so a comparison fails
// with a readable message instead of dereferencing null.
std::string text_field(const Timeline::Event& ev, std::string_view name) {
  const Value* v = ev.field(name);
  const std::string* s = v ? v->get_if<std::string>() : nullptr;
  return s ? *s : "<missing>";
}

// /Canvas (Canvas) / Panel (Canvas) / Widget
struct NestedCanvases : ::testing::Test {
  // The scene comes first because members are initialized in declaration order and each one below
  // is built from those above it.
  TestScene t;
  SceneObject& root = t.create("Canvas");
  Canvas& outer = root.add_component<Canvas>();
  SceneObject& panel = root.create_child("Panel");
  Canvas& inner = panel.add_component<Canvas>();
  SceneObject& widget = panel.create_child("Widget");
};

TEST_F(NestedCanvases, ADisabledCanvasHidesItsObjectAndEverythingBelow) {
  EXPECT_TRUE(ui_visible(widget));
  inner.set_enabled(false);
  EXPECT_TRUE(ui_visible(root));
  EXPECT_FALSE(ui_visible(panel));
  EXPECT_FALSE(ui_visible(widget));
  EXPECT_TRUE(widget.active_in_hierarchy()) << "the objects' own flags are untouched";

  inner.set_enabled(true);
  outer.set_enabled(false);
  EXPECT_FALSE(ui_visible(widget)) << "an enabled inner canvas does not override the outer one";
  outer.set_enabled(true);
  // Both canvases are enabled again here, so the inactive parent alone is what hides the widget.
  panel.set_active(false);
  EXPECT_FALSE(ui_visible(widget));
  panel.set_active(true);
  // With everything above switched back on, the widget's own canvas is the one remaining cause.
  // The panel stays visible because a canvas does not affect its ancestors.
  widget.add_component<Canvas>().set_enabled(false);
  EXPECT_FALSE(ui_visible(widget)) << "a canvas on the widget's own object counts";
  EXPECT_TRUE(ui_visible(panel));
}

TEST_F(NestedCanvases, OnlyTheCanvasFlagEmitsCanvasEvents) {
  EXPECT_EQ(t.engine.timeline().count("canvas"), 0u) << "coming to life is not a change";
  // These two flag changes account for both expected events, false and then true. If switching the
  // object's active state were reported too, the count would be 4.
  inner.set_enabled(false);
  inner.set_enabled(true);
  panel.set_active(false);  // reported as "hidden", not as a canvas change
  panel.set_active(true);

  const auto events = events_of(t.engine, "canvas");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(text_field(*events[0], "object"), "/Canvas/Panel");
  EXPECT_TRUE(values_equal(*events[0]->field("enabled"), Value(false)));
  EXPECT_TRUE(values_equal(*events[1]->field("enabled"), Value(true)));
}

TEST(Canvas, DisabledInItsFileReportsBeingEnabledLater) {
  TestScene t;
  auto popup = std::make_unique<SceneObject>("Popup");
  Canvas& canvas = popup->add_component<Canvas>();
  // Switched off before it joins the scene, so there is no event for it. The later switch on must
  // still be recognized as a change, although the running scene has not seen this canvas enabled
  // before.
  canvas.set_enabled(false);
  t.scene().add_root(std::move(popup));
  EXPECT_EQ(t.engine.timeline().count("canvas"), 0u);
  canvas.set_enabled(true);
  const auto events = events_of(t.engine, "canvas");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_TRUE(values_equal(*events[0]->field("enabled"), Value(true)));
}

// /Canvas (Canvas) / Panel / B (Button), counting what each pointer action ran.
struct ButtonPress : NestedCanvases {
  // The alias is just a shorter name in the tests. The object is still called Widget, which is why
  // the log message below contains /Canvas/Panel/Widget.
  SceneObject& b = widget;
  Button& button = b.add_component<Button>();
  int clicks = 0, downs = 0, ups = 0;
  void SetUp() override {
    button.on_click.add_listener([this] { ++clicks; });
    button.on_down.add_listener([this] { ++downs; });
    button.on_up.add_listener([this] { ++ups; });
  }
};

TEST_F(ButtonPress, RunsOnlyWhenThePlayerCouldPressIt) {
  struct Case {
    const char* name;
    std::function<void(ButtonPress&)> setup;
    bool runs;
  };
  const std::vector<Case> cases = {
      {"ready", [](ButtonPress&) {}, true},
      {"inactive parent", [](ButtonPress& f) { f.panel.set_active(false); }, false},
      {"inactive object", [](ButtonPress& f) { f.b.set_active(false); }, false},
      {"button disabled", [](ButtonPress& f) { f.button.set_enabled(false); }, false},
      {"not interactable", [](ButtonPress& f) { f.button.interactable = false; }, false},
      {"canvas above disabled", [](ButtonPress& f) { f.outer.set_enabled(false); }, false},
  };
  // One button serves all the cases, so each pass first undoes what an earlier setup switched off
  // and zeroes the counters. A case that changes any other state needs its own reset here.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    panel.set_active(true);
    b.set_active(true);
    button.set_enabled(true);
    button.interactable = true;
    outer.set_enabled(true);
    clicks = downs = ups = 0;
    c.setup(*this);
    // pressable and the three actions must agree: a refused action returns false and leaves its
    // counter at 0, an accepted one returns true and runs its listener once.
    EXPECT_EQ(button.pressable(), c.runs);
    EXPECT_EQ(button.click(), c.runs);
    EXPECT_EQ(button.pointer_down(), c.runs);
    EXPECT_EQ(button.pointer_up(), c.runs);
    const int expected = c.runs ? 1 : 0;
    EXPECT_EQ(clicks, expected);
    EXPECT_EQ(downs, expected);
    EXPECT_EQ(ups, expected);
  }
}

TEST_F(ButtonPress, BindingsRunBeforeListenersAddedAtRunTime) {
  UiRecorder& recorder = t.create("Recorder").add_component<UiRecorder>();
  button.on_click.add_listener([&] { recorder.record("listener"); });
  // The bindings are set after the listener was added and still run ahead of it, so the order does
  // not depend on which call came first.
  button.on_click.set_bindings(
      {binding(recorder, "Record", Value("first")), binding(recorder, "Record", Value("second"))});
  EXPECT_TRUE(button.click());
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"first", "second", "listener"}));
}

TEST_F(ButtonPress, AnExceptionEndsOnlyThatPress) {
  bool fail = true;
  int after = 0;
  // Drops the counter that SetUp added, leaving just the two listeners below. They capture locals
  // by reference, so the button must not be clicked once this test body has ended.
  button.on_click.remove_all_listeners();
  button.on_click.add_listener([&] {
    if (fail) throw std::runtime_error("boom");
  });
  button.on_click.add_listener([&] { ++after; });

  EXPECT_TRUE(button.click()) << "the press was accepted, even though it failed";
  EXPECT_EQ(after, 0) << "the rest of the failed press does not run";
  EXPECT_EQ(t.engine.log().count("Button.onClick on /Canvas/Panel/Widget: boom"), 1u);

  fail = false;
  EXPECT_TRUE(button.click());
  EXPECT_EQ(after, 1);
  // The total is still 1, so the second click logged nothing and the failure left no lasting mark
  // on the button.
  EXPECT_EQ(t.engine.log().error_count(), 1u);
}

TEST_F(ButtonPress, AMissingBindingTargetIsLoggedNotFatal) {
  auto gone = std::make_unique<SceneObject>("Gone");
  UiRecorder& recorder = gone->add_component<UiRecorder>();
  button.on_down.set_bindings({binding(recorder, "Record", Value("never"))});
  // Destroys the target while the binding still refers to it, so the failure shows up at the press
  // rather than when the binding is set.
  gone.reset();
  EXPECT_TRUE(button.pointer_down());
  // The counting listener comes after the bindings, and the failed binding ends the press before
  // it is reached. That is why downs stays 0 although pointer_down returned true.
  EXPECT_EQ(downs, 0);
  EXPECT_EQ(t.engine.log().error_count(), 1u);
}

TEST(Image, FillAmountIsKeptWithinZeroAndOne) {
  // Comparisons with NaN are false, so a clamp built from plain comparisons could let it through.
  // Here it has to read back as 0.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<std::pair<float, float>> cases = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.25f},
                                                      {1.0f, 1.0f},  {1.5f, 1.0f}, {nan, 0.0f}};
  TestScene t;
  Image& image = t.create("Fill").add_component<Image>();
  for (const auto& [written, read] : cases) {
    SCOPED_TRACE(written);
    // Starting from 0.5 proves that the write took effect, because none of the expected results
    // equals it.
    image.set_fill_amount(0.5f);
    set_field(image, "fillAmount", Value(written));
    EXPECT_EQ(image.fill_amount(), read);
  }
}

// A widget with a listener that records every value it is raised with.
template <class W>
struct Raised {
  // Values are copied in the order they are raised. The listener keeps a pointer to this object,
  // so a Raised must not be moved and must outlive the last change made to its widget.
  std::vector<Value> values;
  explicit Raised(W& widget) {
    widget.on_value_changed.add_listener([this](const Value& v) { values.push_back(v); });
  }
};

TEST(Slider, ClampsToItsRangeAndRaisesOncePerChange) {
  TestScene t;
  Slider& slider = t.create("Volume").add_component<Slider>();
  slider.set_max_value(10);
  Raised raised(slider);

  // The first 5 is raised and the repeat is not. The 20 is clamped to 10 before the comparison, so
  // listeners receive 10 and not the number that was asked for.
  slider.set_value(5);
  slider.set_value(5);
  slider.set_value(20);
  EXPECT_EQ(slider.value(), 10);
  slider.set_value(30);  // still at the maximum: no change
  // Lowering the maximum pulls the value from 10 down to 8 and raises that, although set_value was
  // not called.
  slider.set_max_value(8);
  EXPECT_EQ(slider.value(), 8);
  slider.set_value_without_notify(2);
  EXPECT_EQ(slider.value(), 2);
  // The silent 2 now lies below the minimum. Across this line and the next the value settles at 3
  // with a single raise, since the final list holds just one 3.
  slider.set_min_value(3);
  slider.set_value(-1);
  EXPECT_EQ(slider.value(), 3);

  std::vector<double> seen;
  for (const Value& v : raised.values) seen.push_back(*v.get_if<double>());
  EXPECT_EQ(seen, (std::vector<double>{5, 10, 8, 3}));
}

TEST(Slider, FieldsReadFromAFileInAnyOrder) {
  TestScene t;
  auto object = std::make_unique<SceneObject>("Distance");
  Slider& slider = object->add_component<Slider>();
  Raised raised(slider);
  // The value arrives before the limits meant for it. It must not be lost to whatever range holds
  // at this moment: 430 has to come through until 100 to 1000 is in place.
  set_field(slider, "value", Value(430.0));
  set_field(slider, "maxValue", Value(1000.0));
  set_field(slider, "minValue", Value(100.0));
  t.scene().add_root(std::move(object));
  EXPECT_EQ(slider.value(), 430);
  EXPECT_TRUE(raised.values.empty()) << "reading a file raises nothing";
}

TEST(Slider, AFailingListenerEndsOnlyThePlayersChange) {
  TestScene t;
  Slider& slider = t.create("Volume").add_component<Slider>();
  slider.on_value_changed.add_listener([] { throw MissingReference("unset AudioSource"); });
  // The exception does not leave set_by_player. It is logged under the event's name and the
  // object's path, and the new value 0.5 stays in place.
  slider.set_by_player(0.5f);
  EXPECT_EQ(slider.value(), 0.5f);
  EXPECT_EQ(t.engine.log().count("Slider.onValueChanged on /Volume: unset AudioSource"), 1u);
}

TEST(Toggle, RaisesItsNewStateOnlyOnChangeInARunningScene) {
  TestScene t;
  UiRecorder& recorder = t.create("Recorder").add_component<UiRecorder>();
  auto object = std::make_unique<SceneObject>("Sound");
  Toggle& toggle = object->add_component<Toggle>();
  toggle.on_value_changed.set_bindings({binding(recorder, "Flag")});
  set_field(toggle, "isOn", Value(true));  // read from a file
  t.scene().add_root(std::move(object));
  EXPECT_TRUE(recorder.calls.empty());

  // The first call raises "flag off" and the repeat does nothing. The silent switch back to true
  // then makes the next write of false a real change again.
  toggle.set_is_on(false);
  toggle.set_is_on(false);
  toggle.set_is_on_without_notify(true);
  EXPECT_TRUE(toggle.is_on());
  // The same named write that was silent during loading raises now, because the toggle is in a
  // running scene. This gives the second "flag off".
  set_field(toggle, "isOn", Value(false));
  toggle.set_by_player(true);
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"flag off", "flag off", "flag on"}));
}

struct DropdownFixture : ::testing::Test {
  TestScene t;
  SceneObject& object = t.create("Quality");
  Dropdown& dropdown = object.add_component<Dropdown>();
  Text& caption = object.create_child("Label").add_component<Text>();
  // Three options make 0 to 2 the valid choices. Linking the label here lets the tests read the
  // chosen option from the caption.
  void SetUp() override {
    dropdown.caption_text = Ref<Text>(&caption);
    dropdown.set_options({"Low", "Medium", "High"});
  }
};

TEST_F(DropdownFixture, ClampsTheChoiceAndRaisesOncePerChange) {
  Raised raised(dropdown);
  // Moves the choice from 0 to 2, which is raised. The 5 is then clamped to 2 and raises nothing,
  // while -1 is clamped to 0 and does.
  dropdown.set_value(2);
  EXPECT_EQ(caption.text(), "High");
  dropdown.set_value(5);
  EXPECT_EQ(dropdown.value(), 2);
  dropdown.set_value(-1);
  EXPECT_EQ(dropdown.value(), 0);
  dropdown.set_value_without_notify(1);
  EXPECT_EQ(caption.text(), "Medium");
  // The choice is already 1 from the silent change, so this adds nothing and the list ends at 2,
  // 0.
  dropdown.set_value(1);

  std::vector<std::int64_t> seen;
  for (const Value& v : raised.values) seen.push_back(*v.get_if<std::int64_t>());
  EXPECT_EQ(seen, (std::vector<std::int64_t>{2, 0}));
}

TEST_F(DropdownFixture, EditingTheOptionsKeepsTheChoiceWithinThemWithoutRaising) {
  Raised raised(dropdown);
  dropdown.set_value_without_notify(2);
  // Choice 2 does not exist in a list of one, so it falls back to 0 and the caption follows.
  dropdown.set_options({"Only"});
  EXPECT_EQ(dropdown.value(), 0);
  EXPECT_EQ(caption.text(), "Only");
  // An empty list has no valid choice. The value rests at 0 and the shown text is empty, and
  // options added later start from that 0, hence the caption "A".
  dropdown.clear_options();
  EXPECT_EQ(dropdown.value(), 0);
  EXPECT_EQ(dropdown.shown_text(), "");
  dropdown.add_options({"A", "B"});
  EXPECT_EQ(caption.text(), "A");
  // Called by name with a list value, it appends to A and B, which makes 2 a valid choice. The
  // set_value(2) that follows is the single raise counted at the end.
  call_method(dropdown, "AddOptions", {Value(ValueList{Value("C")})});
  dropdown.set_value(2);
  EXPECT_EQ(caption.text(), "C");
  call_method(dropdown, "Show", {});
  EXPECT_TRUE(dropdown.expanded());
  call_method(dropdown, "Hide", {});
  EXPECT_FALSE(dropdown.expanded());
  EXPECT_EQ(raised.values.size(), 1u);
}

TEST(Dropdown, AFileMayListTheValueBeforeTheOptions) {
  TestScene t;
  auto object = std::make_unique<SceneObject>("Quality");
  Dropdown& dropdown = object->add_component<Dropdown>();
  // With no options yet, 2 would be out of range. Clamping it at this point would lose the choice
  // before the list arrives.
  set_field(dropdown, "value", Value(2));
  set_field(dropdown, "options", Value(ValueList{Value("Low"), Value("Mid"), Value("High")}));
  t.scene().add_root(std::move(object));
  EXPECT_EQ(dropdown.value(), 2);
}

TEST(Text, ChangesInARunningSceneGoOnTheTimeline) {
  TestScene t;
  auto hud = std::make_unique<SceneObject>("HUD");
  Text& text = hud->create_child("Score").add_component<Text>();
  set_field(text, "text", Value("0"));  // read from a file: not a change the player sees
  t.scene().add_root(std::move(hud));

  // Equal to the text that was loaded, so there is no event. The same rule drops the second "10",
  // leaving two events from four writes.
  text.set_text("0");
  text.set_text("10");
  text.set_text("10");
  set_field(text, "text", Value("20"));

  const auto events = events_of(t.engine, "text");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(text_field(*events[0], "object"), "/HUD/Score");
  EXPECT_EQ(text_field(*events[0], "text"), "10");
  EXPECT_EQ(text_field(*events[1], "text"), "20");
}

struct FpsCounter : Component {
  void on_gui() { gui::label(10, 10, 100, 20, "FPS 60"); }
};

TEST(Gui, LabelsHoldWhatTheLastFrameDrew) {
  TestScene t;
  SceneObject& object = t.create("Fps");
  object.add_component<FpsCounter>();
  // Three frames draw the label three times, yet one is expected, so the labels are those of a
  // single frame and do not pile up.
  t.run(3);
  GuiService& gui = t.engine.service<GuiService>();
  ASSERT_EQ(gui.labels().size(), 1u);
  const GuiLabel* label = gui.find_label("FPS 60");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->width, 100);
  EXPECT_EQ(label->style.font_size, 0) << "drawn without a style: the GUI's defaults";
  EXPECT_EQ(label->style.color, glm::vec4(1.0f));
  // An inactive object does not draw, so the next frame leaves the list empty. The label pointer
  // found above must not be used after that frame.
  object.set_active(false);
  t.run(1);
  EXPECT_TRUE(gui.labels().empty());
}

struct StyledLabel : Component {
  void on_gui() {
    gui::label(0, 0, 640, 24, "styled", {18, GuiAnchor::UpperCenter, {0.0f, 0.0f, 0.0f, 1.0f}});
  }
};

TEST(Gui, LabelsKeepTheirStyle) {
  TestScene t;
  t.create("Overlay").add_component<StyledLabel>();
  t.run(1);
  const GuiLabel* label = t.engine.service<GuiService>().find_label("styled");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->style.font_size, 18);
  EXPECT_EQ(label->style.alignment, GuiAnchor::UpperCenter);
  EXPECT_EQ(label->style.color, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST(UiRegistration, SceneFilesUseTheseTypeAndFieldNames) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> types = {
      {"Canvas", {}},
      {"Text", {"text"}},
      {"Image", {"sprite", "color", "fillAmount"}},
      {"Button", {"interactable", "onClick", "onDown", "onUp"}},
      {"Toggle", {"isOn", "onValueChanged"}},
      {"Slider", {"minValue", "maxValue", "value", "onValueChanged"}},
      {"Dropdown", {"options", "value", "expanded", "onValueChanged", "captionText"}},
      {"RectTransform", {"x", "y", "width", "height"}},
  };
  for (const auto& [type, fields] : types) {
    SCOPED_TRACE(type);
    const TypeInfo* info = Registry::instance().find_type(type);
    // Stops here when the type is unknown, because the field checks below dereference info.
    ASSERT_NE(info, nullptr);
    for (const std::string& field : fields) EXPECT_NE(info->find_field(field), nullptr) << field;
  }
}

TEST(RectTransform, FourFloatsMakeTheRectangle) {
  TestScene t;
  RectTransform& rect = t.create("Panel").add_component<RectTransform>();
  set_field(rect, "x", Value(10.0));
  set_field(rect, "y", Value(-20.0));
  set_field(rect, "width", Value(40.0));
  set_field(rect, "height", Value(30.0));
  // The position is the centre of the rectangle: half of 40 by 30 is 20 by 15, so x runs from 10 -
  // 20 = -10 to 30 and y from -20 - 15 = -35 to -5.
  EXPECT_EQ(rect.min(), glm::vec2(-10, -35));
  EXPECT_EQ(rect.max(), glm::vec2(30, -5));
}

}  // namespace
}  // namespace engine

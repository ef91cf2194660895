#include "share/share.h"

#include "platform/scene/Engine.h"
#include "platform/services/AndroidBridge.h"
#include "share/StorePage.h"

namespace {

constexpr const char* kIntent = "android.content.Intent";
// The invitation goes in the subject; the text is the address alone.
constexpr const char* kSubject = "Hi Guys Download This Game At";

}  // namespace

// Nothing is caught: a failed Android call ends the share and the engine reports it.
void share::shareus() {
  using Bridge = engine::AndroidBridge;
  Bridge& android = engine().service<Bridge>();
  const Bridge::Object request = android.create_object(kIntent);
  android.call(request, "setAction", {android.get_static(kIntent, "ACTION_SEND")});
  android.call(request, "setType", {"text/plain"});
  android.call(request, "putExtra", {android.get_static(kIntent, "EXTRA_SUBJECT"), kSubject});
  android.call(request, "putExtra",
               {android.get_static(kIntent, "EXTRA_TEXT"), store_page::kAddress});
  const Bridge::Object activity =
      android.get_static(Bridge::kPlayerClass, Bridge::kCurrentActivity).object();
  android.call(activity, "startActivity", {request});
}

template <>
const engine::Registered engine::Registration<share>::registered =
    engine::register_component<share>("share").method("shareus", &share::shareus);

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "TimelinePrinter.h"

namespace app {
namespace {

using Fields = TimelinePrinter::Fields;

Fields text(const std::string& object, const std::string& value) {
  return {{"object", engine::Value(object)}, {"text", engine::Value(value)}};
}

// Typing prints its first and its final step; a break in the typing (another event, or a text
// that does not extend the last one) shows where it stood.
TEST(TimelinePrinter, TypingPrintsItsFirstAndFinalStep) {
  std::ostringstream out;
  TimelinePrinter p(out);
  p.print(1.0, 60, "text", text("/LD", "D"));
  p.print(1.05, 63, "text", text("/LD", "Dr"));
  p.print(1.10, 66, "text", text("/LD", "Dri"));
  p.print(1.12, 67, "sound", {{"clip", engine::Value("Click")}});
  p.print(1.15, 69, "text", text("/LD", "Driv"));
  p.print(1.20, 72, "text", text("/Other", "Drive"));
  p.print(1.25, 75, "text", text("/Other", "X"));
  p.finish();
  EXPECT_EQ(out.str(),
            "   1.000  f60     text         object=/LD text=\"D\"\n"
            "   1.100  f66     text         object=/LD text=\"Dri\" (typed in 2 more steps)\n"
            "   1.120  f67     sound        clip=Click\n"
            "   1.150  f69     text         object=/LD text=\"Driv\"\n"
            "   1.200  f72     text         object=/Other text=\"Drive\"\n"
            "   1.250  f75     text         object=/Other text=\"X\"\n");
}

// A text rewritten on every frame (a clock) prints its first value and the last one of the run
// of frames; a frame without a rewrite, another event, or typing ends the run.
TEST(TimelinePrinter, ATextRewrittenOnEveryFramePrintsItsFirstAndLastValue) {
  std::ostringstream out;
  TimelinePrinter p(out);
  p.print(2.0, 120, "text", text("/Clock", "10.00"));
  p.print(2.017, 121, "text", text("/Clock", "9.98"));
  p.print(2.033, 122, "text", text("/Clock", "9.97"));
  p.print(2.05, 123, "text", text("/Clock", "9.95"));
  p.print(2.083, 125, "text", text("/Clock", "9.92"));
  p.print(2.1, 126, "text", text("/Clock", "9.90"));
  p.print(2.1, 126, "shown", {{"object", engine::Value("/Panel")}});
  p.print(2.117, 127, "text", text("/Clock", "9.88"));
  p.print(2.133, 128, "text", text("/Clock", "9.88 s"));
  p.print(2.15, 129, "text", text("/Clock", "9.85"));
  p.finish();
  EXPECT_EQ(
      out.str(),
      "   2.000  f120    text         object=/Clock text=\"10.00\"\n"
      "   2.050  f123    text         object=/Clock text=\"9.95\" (rewritten on each of 3 "
      "more frames)\n"
      "   2.083  f125    text         object=/Clock text=\"9.92\"\n"
      "   2.100  f126    text         object=/Clock text=\"9.90\" (rewritten on 1 more frame)\n"
      "   2.100  f126    shown        object=/Panel\n"
      "   2.117  f127    text         object=/Clock text=\"9.88\"\n"
      "   2.133  f128    text         object=/Clock text=\"9.88 s\" (typed in 1 more step)\n"
      "   2.150  f129    text         object=/Clock text=\"9.85\"\n");
}

// A part's heading ends the typing above it (its final step prints first) and stands apart
// from what came before, but not at the top of the timeline; typing after it starts anew.
TEST(TimelinePrinter, APartsHeadingStandsApart) {
  std::ostringstream out;
  TimelinePrinter p(out);
  p.heading(0, 0, "splash", "The splash");
  p.print(0, 0, "scene", {{"name", engine::Value("Splash")}});
  p.print(1.0, 60, "text", text("/LD", "D"));
  p.print(1.05, 63, "text", text("/LD", "Dr"));
  p.heading(1.1, 66, "level1", "");
  p.print(1.15, 69, "text", text("/LD", "Dri"));
  p.finish();
  EXPECT_EQ(out.str(),
            "   0.000  f0      == The splash ==  (part splash)\n"
            "   0.000  f0      scene        name=Splash\n"
            "   1.000  f60     text         object=/LD text=\"D\"\n"
            "   1.050  f63     text         object=/LD text=\"Dr\" (typed in 1 more step)\n"
            "\n"
            "   1.100  f66     == part level1 ==\n"
            "   1.150  f69     text         object=/LD text=\"Dri\"\n");
}

// A log line written every frame appears once where it starts, and with its count at the end.
TEST(TimelinePrinter, RepeatedLogLinesPrintOnceWithTheirCountAtTheEnd) {
  std::ostringstream out;
  TimelinePrinter p(out);
  const Fields broken = {{"text", engine::Value("Money.update on /Money: unset Text reference")}};
  p.print(0.0, 1, "error", broken);
  p.print(0.5, 30, "shown", {{"object", engine::Value("/Panel")}});
  p.print(0.6, 36, "error", broken);
  p.print(0.7, 42, "warning", {{"text", engine::Value("once")}});
  p.print(0.8, 48, "error", broken);
  p.finish();
  EXPECT_EQ(out.str(),
            "   0.000  f1      error        text=\"Money.update on /Money: unset Text reference\"\n"
            "   0.500  f30     shown        object=/Panel\n"
            "   0.700  f42     warning      text=\"once\"\n"
            "   0.800  f48     error        text=\"Money.update on /Money: unset Text reference\" "
            "(3 times in all, the last here)\n");
}

}  // namespace
}  // namespace app

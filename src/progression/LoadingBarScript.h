#pragma once

#include "platform/scene/Component.h"
#include "platform/time/Sequence.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The loading screen: loads the gameplay scene in the background and fills `loadingbar` with
// three times the reported progress, so the bar is full once a third is reported.
class LoadingBarScript : public engine::Component {
 public:
  engine::Ref<engine::Image> loadingbar;
  engine::Ref<engine::Text> m_Text;  // not used

  void start();
  // Starts the load, unless one is already under way.
  void LoadButton();

 private:
  engine::Sequence LoadScene();

  // Once set, the screen stays until its load replaces it.
  bool loadStarted = false;
};

#pragma once

#include "economy/appearance/BWomanChoices.h"
#include "economy/appearance/BWomanMaterialsList.h"
#include "platform/scene/Component.h"

// On the character model: dresses it from twelve choices by showing part objects and giving
// their renderers the chosen materials of the model's BWomanMaterialsList.
class BWomanCustomise : public engine::Component, public BWomanChoices {
 public:
  engine::Ref<BWomanMaterialsList> materialsList;

  void charCustomize(int face, int eye, int topT, int bottomT, int hairT, int hairC, int skinT,
                     int jacketC, int shirtC, int skirtC, int pantsC, int shoesC);

 private:
  friend struct engine::Registration<BWomanCustomise>;

  int topCol = 0;
  int btmCol = 0;
};

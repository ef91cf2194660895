#pragma once

#include <cstdint>

#include "economy/appearance/BWomanMaterialsList.h"
#include "platform/scene/Component.h"

// On the character model: dresses it from twelve choices by showing part objects and giving
// their renderers the chosen materials of the model's BWomanMaterialsList.
class BWomanCustomise : public engine::Component {
 public:
  enum class FaceType : std::int32_t { FaceA, FaceB, FaceC, FaceD, FaceE };
  enum class SkinType : std::int32_t { Pink, Black, White, Tanned, Pale, Brown };
  enum class EyeColor : std::int32_t { Brown, Blue, Green, Black, DarkBlue, LightBrown };
  enum class TopType : std::int32_t { Shirt, Jacket };
  enum class BottomType : std::int32_t { Skirt, Pants };
  enum class HairType : std::int32_t { Medium, PonyTail, FrenchRoll, Short, Bun };
  enum class HairColor : std::int32_t { Blond, White, Dark, Red, Brown };
  enum class JacketColor : std::int32_t { Blue, Black, Gray, LightGray, Red, White };
  enum class SkirtColor : std::int32_t { Blue, Black, Gray, LightGray, Red, White };
  enum class PantsColor : std::int32_t { Blue, Black, Gray, LightGray, Red, White };
  enum class ShoesColor : std::int32_t { Blue, Black, Gray, LightGray, Red, White };
  enum class ShirtColor : std::int32_t { Blue, Black, Gray, LightBlue, Red, White };
  enum class TopColors : std::int32_t { WhiteBlue, Blue, Grey, WhitePurple };

  FaceType faceType = FaceType::FaceA;
  SkinType skinType = SkinType::Pink;
  EyeColor eyeColor = EyeColor::Brown;
  TopType topType = TopType::Shirt;
  JacketColor jacketColor = JacketColor::Blue;
  ShirtColor shirtColor = ShirtColor::Blue;
  BottomType bottomType = BottomType::Skirt;
  PantsColor pantsColor = PantsColor::Blue;
  SkirtColor skirtColor = SkirtColor::Blue;
  HairType hairType = HairType::Medium;
  HairColor hairColor = HairColor::Blond;
  ShoesColor shoesColor = ShoesColor::Blue;
  engine::Ref<BWomanMaterialsList> materialsList;

  void charCustomize(int face, int eye, int topT, int bottomT, int hairT, int hairC, int skinT,
                     int jacketC, int shirtC, int skirtC, int pantsC, int shoesC);

 private:
  friend struct engine::Registration<BWomanCustomise>;

  int faceTyp = 0;
  int skinTyp = 0;
  int eyeCol = 0;
  int topTyp = 0;
  int jacketCol = 0;
  int shirtCol = 0;
  int btmTyp = 0;
  int pantsCol = 0;
  int skirtCol = 0;
  int hairTyp = 0;
  int hairCol = 0;
  int shoesCol = 0;
  int topCol = 0;
  int btmCol = 0;
};

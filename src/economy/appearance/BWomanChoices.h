/*
 * Holds the dressing choices as typed enum fields and mirrors them in int fields, because
 * charCustomize takes plain indexes. A component inherits the class and registers its fields
 * through register_choices; BWomanInstantiate also calls copy_choices just before it passes the
 * ints on. The enum values double as positions in the lists of BWomanMaterialsList, so their order
 * has to match those lists.
 */
#pragma once

#include <cstdint>

#include "platform/scene/Registry.h"

// The twelve dressing choices of the character, which the model (BWomanCustomise) and its
// spawn point (BWomanInstantiate) both carry, with the same enumerations, and their copies as
// ints, the form charCustomize takes them in.
class BWomanChoices {
 public:
  // Enumerators count from 0 and serve as list indexes: FaceC is 2 and selects faceType[2].
  // Inserting or reordering one shifts the later values, and the name tables in
  // BWomanCustomise.cpp repeat the numbers.
  enum class FaceType : std::int32_t { FaceA, FaceB, FaceC, FaceD, FaceE };
  enum class SkinType : std::int32_t { Pink, Black, White, Tanned, Pale, Brown };
  enum class EyeColor : std::int32_t { Brown, Blue, Green, Black, DarkBlue, LightBrown };
  // Shirt is 0 and Jacket 1, the fixed positions charCustomize uses in TopObjects when it hands
  // out their materials.
  enum class TopType : std::int32_t { Shirt, Jacket };
  // Skirt also decides whether the legs show: charCustomize turns LegsObject on when the bottom
  // index equals it.
  enum class BottomType : std::int32_t { Skirt, Pants };
  // Bun is 4, the last row of the hair table in charCustomize; a sixth style needs a row there
  // too.
  enum class HairType : std::int32_t { Medium, PonyTail, FrenchRoll, Short, Bun };
  enum class HairColor : std::int32_t { Blond, White, Dark, Red, Brown };
  enum class JacketColor : std::int32_t { Blue, Black, Gray, LightGray, Red, White };
  enum class SkirtColor : std::int32_t { Blue, Black, Gray, LightGray, Red, White };
  enum class PantsColor : std::int32_t { Blue, Black, Gray, LightGray, Red, White };
  enum class ShoesColor : std::int32_t { Blue, Black, Gray, LightGray, Red, White };
  // Value 3 is LightBlue here but LightGray for the other garments, so the shirt has its own name
  // table.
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

  // The choices' fields and their private copies, registered on the component T that carries
  // them.
  template <class T>
  static engine::ComponentRegistration<T>& register_choices(engine::ComponentRegistration<T>& r) {
    // The member pointers belong to BWomanChoices, so T has to derive from it. The registration is
    // returned so that a caller can chain further fields, as BWomanCustomise does.
    return r.field("faceType", &BWomanChoices::faceType)
        .field("skinType", &BWomanChoices::skinType)
        .field("eyeColor", &BWomanChoices::eyeColor)
        .field("topType", &BWomanChoices::topType)
        .field("jacketColor", &BWomanChoices::jacketColor)
        .field("shirtColor", &BWomanChoices::shirtColor)
        .field("bottomType", &BWomanChoices::bottomType)
        .field("pantsColor", &BWomanChoices::pantsColor)
        .field("skirtColor", &BWomanChoices::skirtColor)
        .field("hairType", &BWomanChoices::hairType)
        .field("hairColor", &BWomanChoices::hairColor)
        .field("shoesColor", &BWomanChoices::shoesColor)
        .field("faceTyp", &BWomanChoices::faceTyp, engine::Private)
        .field("skinTyp", &BWomanChoices::skinTyp, engine::Private)
        .field("eyeCol", &BWomanChoices::eyeCol, engine::Private)
        .field("topTyp", &BWomanChoices::topTyp, engine::Private)
        .field("jacketCol", &BWomanChoices::jacketCol, engine::Private)
        .field("shirtCol", &BWomanChoices::shirtCol, engine::Private)
        .field("btmTyp", &BWomanChoices::btmTyp, engine::Private)
        .field("pantsCol", &BWomanChoices::pantsCol, engine::Private)
        .field("skirtCol", &BWomanChoices::skirtCol, engine::Private)
        .field("hairTyp", &BWomanChoices::hairTyp, engine::Private)
        .field("hairCol", &BWomanChoices::hairCol, engine::Private)
        .field("shoesCol", &BWomanChoices::shoesCol, engine::Private);
  }

 protected:
  // The twelve choices into their int copies.
  void copy_choices() {
    // The casts keep the number, so PonyTail becomes 1. A later change to an enum field does not
    // reach its int until this runs again.
    faceTyp = static_cast<int>(faceType);
    skinTyp = static_cast<int>(skinType);
    eyeCol = static_cast<int>(eyeColor);
    topTyp = static_cast<int>(topType);
    jacketCol = static_cast<int>(jacketColor);
    shirtCol = static_cast<int>(shirtColor);
    btmTyp = static_cast<int>(bottomType);
    pantsCol = static_cast<int>(pantsColor);
    skirtCol = static_cast<int>(skirtColor);
    hairTyp = static_cast<int>(hairType);
    hairCol = static_cast<int>(hairColor);
    shoesCol = static_cast<int>(shoesColor);
  }

  // These start at 0, which is also the value of each choice's default enumerator.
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
};

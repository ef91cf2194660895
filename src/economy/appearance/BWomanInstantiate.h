#pragma once

#include <memory>

#include "economy/appearance/BWomanCustomise.h"
#include "platform/scene/Component.h"
#include "platform/scene/Value.h"

// A spawn point of the character: when its scene starts it puts a copy of the model here and
// dresses it from its own twelve choices.
class BWomanInstantiate : public engine::Component {
 public:
  using FaceType = BWomanCustomise::FaceType;
  using SkinType = BWomanCustomise::SkinType;
  using EyeColor = BWomanCustomise::EyeColor;
  using TopType = BWomanCustomise::TopType;
  using BottomType = BWomanCustomise::BottomType;
  using HairType = BWomanCustomise::HairType;
  using HairColor = BWomanCustomise::HairColor;
  using JacketColor = BWomanCustomise::JacketColor;
  using SkirtColor = BWomanCustomise::SkirtColor;
  using PantsColor = BWomanCustomise::PantsColor;
  using ShoesColor = BWomanCustomise::ShoesColor;
  using ShirtColor = BWomanCustomise::ShirtColor;

  std::shared_ptr<engine::Template> templateObject;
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

  void start();

 private:
  friend struct engine::Registration<BWomanInstantiate>;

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

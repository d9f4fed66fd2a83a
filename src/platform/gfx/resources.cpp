/*
 * Loads pictures, models and text from one folder, and keeps pictures and models by name. A
 * picture travels as a Decoding: it is read and decoded without touching the maps or the counter,
 * then Finish counts it and logs a failure, and MakePicture makes the texture. Failures are kept
 * as null entries, so a missing file is not looked for at every request.
 */
#include "platform/gfx/resources.h"

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/gfx/model.h"

namespace saltmere {

Resources::Resources() : Resources(AssetPath("")) {}

// The reference points into the map. Later insertions leave it valid, but ForgetPicture for the
// same name ends it, so whoever needs the picture longer must copy the pointer.
const TexturePtr& Resources::Picture(std::string_view name) {
  auto found = pictures.find(name);
  if (found == pictures.end()) {
    found = pictures.emplace(name, MakePicture(DecodePicture(std::string(name)))).first;
  }
  return found->second;
}

void Resources::ForgetPicture(std::string_view name) { pictures.erase(std::string(name)); }

Resources::Decoding Resources::DecodePicture(std::string name) const {
  Decoding decoding{std::move(name)};
  auto bytes = Bytes(decoding.name + ".png");
  // Noted before the .jpg is tried, because JPEG has no alpha and its edges need no bleeding.
  const bool mayHaveAlpha = bytes.has_value();
  if (!bytes) bytes = Bytes(decoding.name + ".jpg");
  if (!bytes) return decoding;
  decoding.found = true;
  decoding.image = Image::Decode(*bytes);
  if (decoding.image && mayHaveAlpha) decoding.image->BleedEdges();
  return decoding;
}

Resources::Decoding Resources::DecodeFile(std::string fileName) const {
  // Marked as found before reading, so that Finish counts and logs a missing file like an
  // unreadable one. DecodePicture leaves a missing picture unfound, and Finish then passes over it
  // in silence.
  Decoding decoding{std::move(fileName), std::nullopt, true};
  decoding.image = Image::Decode(Bytes(decoding.name).value_or(""));
  return decoding;
}

std::optional<Image> Resources::Finish(Decoding decoding) {
  if (!decoding.found) return std::nullopt;
  ++picturesDecoded;
  if (!decoding.image) Log::Warning("Saltmere: resim okunamadi: {}", decoding.name);
  return std::move(decoding.image);
}

TexturePtr Resources::MakePicture(Decoding decoding) {
  auto image = Finish(std::move(decoding));
  return image ? MakeTexture(std::move(*image), {.mipmaps = true}) : nullptr;
}

void Resources::KeepPicture(Decoding decoding) {
  if (pictures.contains(decoding.name)) return;
  // Copied out first: the decoding is moved from in the next call, whose arguments have no fixed
  // order of evaluation.
  std::string name = decoding.name;
  pictures.emplace(std::move(name), MakePicture(std::move(decoding)));
}

std::optional<Image> Resources::Decode(std::string_view fileName) {
  return Finish(DecodeFile(std::string(fileName)));
}

// The map owns the model and no entry is ever erased, so the pointer lasts as long as these
// resources. A model that failed to load stays null.
const Model* Resources::FindModel(std::string_view name) {
  auto found = models.find(name);
  if (found == models.end()) found = models.emplace(name, LoadModel(std::string(name))).first;
  return found->second.get();
}

std::shared_ptr<Model> Resources::LoadModel(const std::string& name) const {
  const auto bytes = Bytes(name + ".glb");
  if (!bytes) return nullptr;
  auto model = std::make_shared<Model>();
  if (auto failure = model->Read(*bytes)) {
    Log::Warning("Saltmere: model okunamadi ({}): {}", name, *failure);
    return nullptr;
  }
  return model;
}

std::optional<std::string> Resources::Text(std::string_view name) const {
  return Bytes(std::string(name) + ".txt");
}

std::optional<std::string> Resources::Bytes(std::string_view fileName) const {
  // Some names come from the server's catalogues; none may lead out of the folder.
  if (Contains(fileName, "..") || fileName.starts_with('/')) return std::nullopt;
  return ReadFile(JoinPath(folder, fileName));
}

}  // namespace saltmere

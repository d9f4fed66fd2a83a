#include "platform/gfx/resources.h"

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/gfx/model.h"

namespace saltmere {

Resources::Resources() : Resources(AssetPath("")) {}

const TexturePtr& Resources::Picture(std::string_view name) {
  auto found = pictures.find(name);
  if (found == pictures.end()) found = pictures.emplace(name, LoadPicture(std::string(name))).first;
  return found->second;
}

void Resources::ForgetPicture(std::string_view name) { pictures.erase(std::string(name)); }

TexturePtr Resources::LoadPicture(const std::string& name) {
  auto bytes = Bytes(name + ".png");
  const bool mayHaveAlpha = bytes.has_value();
  if (!bytes) bytes = Bytes(name + ".jpg");
  if (!bytes) return nullptr;
  auto image = DecodeBytes(*bytes, name);
  if (!image) return nullptr;
  if (mayHaveAlpha) image->BleedEdges();
  return MakeTexture(std::move(*image), {.mipmaps = true});
}

std::optional<Image> Resources::Decode(std::string_view fileName) {
  return DecodeBytes(Bytes(fileName).value_or(""), fileName);
}

std::optional<Image> Resources::DecodeBytes(const std::string& bytes, std::string_view name) {
  ++picturesDecoded;
  auto image = Image::Decode(bytes);
  if (!image) Log::Warning("Saltmere: resim okunamadi: {}", name);
  return image;
}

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

// The files that ship with the game, by name. Each is loaded once, on first use.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/gfx/texture.h"

namespace saltmere {

struct Model;

class Resources {
 public:
  // From the program's assets, or from another folder.
  Resources();
  explicit Resources(std::string folder) : folder(std::move(folder)) {}

  // "UI/coin" is UI/coin.png or UI/coin.jpg, with mipmaps. Null when it is missing.
  const TexturePtr& Picture(std::string_view name);
  // Lets go of a large picture, which lasts only while others hold it.
  void ForgetPicture(std::string_view name);

  // A file's picture by its whole name, decoded now and kept by nobody: for those too large to keep.
  // Empty when it is missing or cannot be read, which is logged.
  std::optional<Image> Decode(std::string_view fileName);
  // Since these resources were made, all pictures counted.
  int PicturesDecoded() const { return picturesDecoded; }

  // Picture and Decode in two halves. The first touches nothing of these resources but their files, so
  // another thread may run it; the second, on the thread that owns them, counts the picture, says when it
  // could not be read, and for a picture by name keeps it as Picture would have, unless it has one.
  struct Decoding {
    std::string name;
    std::optional<Image> image;
    bool found = false;
  };
  Decoding DecodePicture(std::string name) const;
  Decoding DecodeFile(std::string fileName) const;
  void KeepPicture(Decoding decoding);
  std::optional<Image> Finish(Decoding decoding);

  // Makes `made` the one T of this client, unless it has one: for a T that another thread made.
  template <class T>
  void Keep(std::shared_ptr<T> made) {
    std::shared_ptr<void>& held = shared[&SharedTag<T>];
    if (!held) held = std::move(made);
  }

  // "Models/Harpoon" is Models/Harpoon.glb. Null when it is missing.
  const Model* FindModel(std::string_view name);

  // "Notes/tr" is Notes/tr.txt.
  std::optional<std::string> Text(std::string_view name) const;
  // By its whole name, with the extension.
  std::optional<std::string> Bytes(std::string_view fileName) const;

  // One T for this client, made on first use, from these resources if it takes them: the place for the
  // textures, materials and meshes that code makes and shares.
  template <class T>
  T& Shared() {
    std::shared_ptr<void>& held = shared[&SharedTag<T>];
    if constexpr (requires { T(*this); }) {
      if (!held) held = std::make_shared<T>(*this);
    } else {
      if (!held) held = std::make_shared<T>();
    }
    return *static_cast<T*>(held.get());
  }

 private:
  // Its address stands for the type.
  template <class T>
  static inline char SharedTag = 0;

  TexturePtr MakePicture(Decoding decoding);
  std::shared_ptr<Model> LoadModel(const std::string& name) const;

  std::string folder;
  std::map<std::string, TexturePtr, std::less<>> pictures;
  std::map<std::string, std::shared_ptr<Model>, std::less<>> models;
  std::map<const char*, std::shared_ptr<void>> shared;
  int picturesDecoded = 0;
};

}  // namespace saltmere

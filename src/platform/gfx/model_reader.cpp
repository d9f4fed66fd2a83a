/*
 * Parses a binary glTF file with tinygltf and turns its scene into the flat list of pieces in a
 * Model. ModelReader converts the materials first, then walks the nodes depth first, adding each
 * piece before its children and reading its mesh on the way. Every accessor is widened to vec4
 * values, whatever its number type. Faults in the data are thrown as exceptions, which Model::Read
 * catches and returns as a refusal.
 */
#include <tiny_gltf.h>

#include <cstring>
#include <stdexcept>

#include "platform/gfx/model.h"

namespace saltmere {
namespace {

using Values = std::vector<glm::vec4>;

// Applied to positions and normals alike; rotations and the order of corners have to change to
// match it.
constexpr Vec3 Mirror{-1, 1, 1};

// The sRGB curve, since glTF colour factors and vertex colours are linear: 0.5 becomes about
// 0.735. Alpha is left as it is.
float ToScreenColor(double linear) {
  return static_cast<float>(linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055);
}

Color ToScreenColor(glm::vec4 linear) {
  return {ToScreenColor(linear.r), ToScreenColor(linear.g), ToScreenColor(linear.b), linear.a};
}

// Numbers that the file leaves out keep their defaults, and those past the fourth are ignored.
glm::vec4 ToVector(const std::vector<double>& numbers, glm::vec4 byDefault) {
  for (int i = 0; i < Count(numbers) && i < 4; ++i) byDefault[i] = static_cast<float>(numbers[i]);
  return byDefault;
}

template <class T>
float ReadAs(const unsigned char* bytes, bool normalized) {
  T value;
  // Copied rather than cast, because the bytes need not be aligned for T.
  std::memcpy(&value, bytes, sizeof value);
  // A normalized byte of 255 becomes 1, one that is not stays 255.
  return static_cast<float>(value) / (normalized ? static_cast<float>(std::numeric_limits<T>::max()) : 1);
}

float ReadComponent(const unsigned char* bytes, const tinygltf::Accessor& accessor) {
  switch (accessor.componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return ReadAs<float>(bytes, false);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return ReadAs<uint8_t>(bytes, accessor.normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return ReadAs<uint16_t>(bytes, accessor.normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return ReadAs<uint32_t>(bytes, false);
    // Signed bytes and shorts end up here too.
    default: throw std::runtime_error("an unknown kind of number");
  }
}

// Throws at whatever in the file points outside it.
class ModelReader {
 public:
  // Each material is made once, so meshes that name the same one share it. The file is kept by
  // reference and must outlive the reader.
  explicit ModelReader(const tinygltf::Model& file) : file(file) {
    for (const tinygltf::Material& material : file.materials) materials.push_back(ReadMaterial(material));
  }

  void ReadNode(int index, int parent, std::vector<Model::Piece>& pieces) const {
    // A cycle among the children would recurse without end. Once there are as many pieces as
    // nodes, one more visit must be a repeat.
    if (pieces.size() >= file.nodes.size()) throw std::runtime_error("the nodes are no tree");
    const tinygltf::Node& node = file.nodes.at(index);
    const glm::vec4 turn = ToVector(node.rotation, {0, 0, 0, 1});
    // Mirroring x keeps turns about x and reverses those about y and z, hence the two minus signs.
    // The file puts w last, while Quat takes it first. Scale is the same in a mirror.
    Model::Piece piece{node.name, parent, Vec3(ToVector(node.translation, {})) * Mirror,
                       Quat(turn.w, turn.x, -turn.y, -turn.z), ToVector(node.scale, glm::vec4(1))};
    if (node.mesh >= 0) ReadMesh(file.meshes.at(node.mesh), piece);
    // Taken before the push, this is the piece's own index. Its children come later in the list,
    // as BuildUnder needs.
    const int self = Count(pieces);
    pieces.push_back(std::move(piece));
    for (const int child : node.children) ReadNode(child, self, pieces);
  }

 private:
  static MaterialPtr ReadMaterial(const tinygltf::Material& source) {
    const auto& surface = source.pbrMetallicRoughness;
    Material material =
        SolidMaterial(source.name, ToScreenColor(ToVector(surface.baseColorFactor, glm::vec4(1))));
    const glm::vec4 glow = ToVector(source.emissiveFactor, {});
    material.emission = {glow.r, glow.g, glow.b};
    // Roughness is the opposite measure: 0.7 becomes a smoothness of 0.3.
    material.smoothness = 1 - static_cast<float>(surface.roughnessFactor);
    material.metallic = static_cast<float>(surface.metallicFactor);
    material.doubleSided = source.doubleSided;
    return MakeMaterial(std::move(material));
  }

  Values ReadAccessor(int index) const {
    const tinygltf::Accessor& accessor = file.accessors.at(index);
    const tinygltf::BufferView& view = file.bufferViews.at(accessor.bufferView);
    const std::vector<unsigned char>& bytes = file.buffers.at(view.buffer).data;
    const int stride = accessor.ByteStride(view);
    const size_t size = tinygltf::GetComponentSizeInBytes(accessor.componentType);
    const int components = std::min(tinygltf::GetNumComponentsInType(accessor.type), 4);
    Values values;
    for (size_t i = 0, at = view.byteOffset + accessor.byteOffset; i < accessor.count; ++i, at += stride) {
      // The start is compared first because the subtraction is unsigned and would wrap if `at` lay
      // past the end.
      if (stride <= 0 || at > bytes.size() || components * size > bytes.size() - at) {
        throw std::runtime_error("data is cut short");
      }
      // Components that the file lacks keep these values, so a colour of three numbers gets an
      // alpha of 1.
      glm::vec4& value = values.emplace_back(0, 0, 0, 1);
      for (int c = 0; c < components; ++c) value[c] = ReadComponent(&bytes[at + c * size], accessor);
    }
    return values;
  }

  void ReadVertices(const tinygltf::Primitive& primitive, std::vector<MeshVertex>& vertices) const {
    const auto& attributes = primitive.attributes;
    // Positions and normals are required: `at` throws if either is missing, and again below if
    // there are fewer normals or colours than positions.
    const Values positions = ReadAccessor(attributes.at("POSITION"));
    const Values normals = ReadAccessor(attributes.at("NORMAL"));
    const Values colors = attributes.contains("COLOR_0") ? ReadAccessor(attributes.at("COLOR_0"))
                                                         : Values(positions.size(), glm::vec4(1));
    for (size_t i = 0; i < positions.size(); ++i) {
      vertices.push_back({.position = Vec3(positions[i]) * Mirror,
                          .color = Pixel::From(ToScreenColor(colors.at(i))),
                          .normal = Vec3(normals.at(i)) * Mirror});
    }
  }

  void ReadMesh(const tinygltf::Mesh& source, Model::Piece& piece) const {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<MeshPart> parts;
    for (const tinygltf::Primitive& primitive : source.primitives) {
      // Each primitive counts its vertices from 0, but all share one list. After a first one with
      // 24 vertices, index 0 of the second becomes 24.
      const int firstVertex = Count(vertices);
      ReadVertices(primitive, vertices);
      // A primitive without indices has -1 here, which the lookup rejects by throwing.
      const Values corners = ReadAccessor(primitive.indices);
      parts.push_back({Count(indices), Count(corners)});
      // Backwards, since the mirror turns every triangle inside out.
      for (auto corner = corners.rbegin(); corner != corners.rend(); ++corner) {
        const int index = SaturatingAdd(firstVertex, ToLong(corner->x));
        if (!HasIndex(vertices, index)) throw std::runtime_error("a triangle names no vertex");
        indices.push_back(index);
      }
      // One for each part, in the same order, so a part's number also finds its material.
      piece.materials.push_back(materials.at(primitive.material));
    }
    piece.mesh = std::make_shared<Mesh>(std::move(vertices), std::move(indices), std::move(parts));
  }

  const tinygltf::Model& file;
  std::vector<MaterialPtr> materials;
};

}  // namespace

Refusal Model::Read(std::string_view glbBytes) {
  pieces.clear();
  try {
    tinygltf::Model file;
    std::string error;
    std::string warning;
    const auto* bytes = reinterpret_cast<const unsigned char*>(glbBytes.data());
    if (!tinygltf::TinyGLTF().LoadBinaryFromMemory(&file, &error, &warning, bytes, glbBytes.size()))
      return error;
    const ModelReader reader(file);
    // The default scene is -1 when the file names none, and the first one is then used.
    for (const int node : file.scenes.at(std::max(file.defaultScene, 0)).nodes)
      reader.ReadNode(node, -1, pieces);
  } catch (const std::exception& fault) {
    // Drops the pieces read before the fault, so that a refused model is empty rather than
    // partial.
    pieces.clear();
    return fault.what();
  }
  return {};
}

}  // namespace saltmere

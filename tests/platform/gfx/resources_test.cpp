/*
 * Loads pictures, text and models through Resources, first from a temporary folder with good,
 * broken and forbidden files, then from the game's own assets. The first test writes its files
 * before it asks for them; the second walks the model folder, so a newly added model is checked
 * without a change here.
 */
#include "platform/gfx/resources.h"

#include "platform/core/files.h"
#include "platform/gfx/model.h"
#include "support/temp_dir.h"
#include "support/test_scene.h"

namespace saltmere {
namespace {

TEST(Resources, PicturesComeBackUprightWithoutDarkFringesAndBadOnesAreNull) {
  TempDir dir;
  const Image flag = Image::Paint(1, 2, [](int, int y) { return y == 0 ? Color{1, 0, 0} : Transparent; });
  ASSERT_FALSE(flag.SavePng(dir.Path("assets/UI/flag.png")));
  dir.Write("assets/UI/torn.png", "no picture");
  dir.Write("private.txt", "outside");

  Resources resources(dir.Path("assets"));
  const TexturePtr picture = resources.Picture("UI/flag");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Pixels().At(0, 0), (Pixel{255, 0, 0, 255}));
  // The transparent pixel was saved without red and comes back red with alpha 0. Filtering between
  // the two pixels then blends red with red and leaves no dark edge.
  EXPECT_EQ(picture->Pixels().At(0, 1), (Pixel{255, 0, 0, 0}));
  // A second request returns the same texture object, not another copy.
  EXPECT_EQ(resources.Picture("UI/flag"), picture);
  // private.txt does exist beside the assets folder, so the last request fails for leaving the
  // folder and not for want of a file.
  EXPECT_FALSE(resources.Picture("UI/torn") || resources.Picture("UI/missing") ||
               resources.Text("../private"));
}

TEST(Resources, EveryShippedModelLoadsWithItsFacesOutward) {
  Resources resources;
  for (const std::string& file : ListFiles(AssetPath("Models"), ".glb")) {
    const Model* model = resources.FindModel("Models/" + file.substr(0, file.find('.')));
    ASSERT_TRUE(model) << file;
    for (const Model::Piece& piece : model->pieces) {
      if (!piece.mesh) continue;
      // Normals rebuilt from the triangles' winding are compared with the stored ones. Each dot
      // product is 1 for the same direction and -1 for the opposite, so an average above 0.8 means
      // that the faces are wound outward.
      Mesh byWinding(piece.mesh->Vertices(), piece.mesh->Indices());
      byWinding.RecalculateNormals();
      float agreement = 0;
      for (int i = 0; i < Count(byWinding.Vertices()); ++i) {
        agreement += glm::dot(byWinding.Vertices()[i].normal, piece.mesh->Vertices()[i].normal);
      }
      EXPECT_GT(agreement, 0.8f * Count(byWinding.Vertices())) << file;
    }
  }
  EXPECT_EQ(resources.FindModel("Models/Design21")->Points("mist").size(), 6u);
  // Read returns something true on failure, and a file cut off after 900 bytes has to fail.
  EXPECT_TRUE(Model().Read(resources.Bytes("Models/Harpoon.glb")->substr(0, 900)));
}

}  // namespace
}  // namespace saltmere

/*
 * Checks how nodes pass on position, turn, scale and activity to their children, and when the
 * hooks of their components run. Diary writes down the hooks as they come, so one string shows
 * their order, while Wrecker destroys its own tree from inside them. Handles tell whether an
 * object still exists after its destruction.
 */
#include "support/test_scene.h"

namespace saltmere {
namespace {

class SceneTest : public testing::Test, public TestScene {};

class Diary final : public Component {
 public:
  Diary(Node& node, std::string& text) : Component(node), text(text) {}

 private:
  void OnEnable() override { text += "enable "; }
  void Start() override { text += "start "; }
  void Update() override { text += "update "; }
  void LateUpdate() override { text += "late "; }
  void OnDisable() override { text += "disable "; }
  void OnDestroy() override { text += "destroy "; }

  // Belongs to the test's body, which ends before the scene does, so a test has to destroy the
  // node before it returns, or the last hooks would write to a dead string.
  std::string& text;
};

class Wrecker final : public Component {
 public:
  using Component::Component;

 private:
  void Update() override { GetNode().Parent()->Destroy(); }
  // Runs while the parent's destruction is under way, and so asks for a second destruction of the
  // same node in the midst of the first.
  void OnDisable() override { GetNode().Destroy(); }
};

TEST(Rotation, IsLeftHanded) {
  EXPECT_THAT(EulerRotation(0, 90, 0) * North, IsAt(1, 0, 0));
  EXPECT_THAT(EulerRotation(90, 0, 0) * Up, IsAt(0, 0, 1));
  EXPECT_THAT(EulerAngles(EulerRotation(56, 200, 28)), IsAt(56, 200, 28));
  EXPECT_THAT(LookRotation(East) * Up, IsAt(0, 1, 0));
  // Straight down, the direction is parallel to the usual up, and the rotation must still come out
  // whole.
  EXPECT_THAT(LookRotation(-Up) * North, IsAt(0, -1, 0));
}

TEST_F(SceneTest, ChildrenFollowTheirParents) {
  Node& ship = scene.Create("Ship", {10, 0, 0});
  Node& bow = ship.AddChild("Deck", Up).AddChild("Bow", {0, 0, 4});
  EXPECT_THAT(bow.Position(), IsAt(10, 1, 4));

  ship.LookAlong(East);
  // A zero direction leaves the heading as it was.
  ship.LookAlong({});
  ship.SetLocalScale(2);
  EXPECT_THAT(bow.Position(), IsAt(18, 2, 0));
  // A lean shifts points sideways in proportion to their height and does not lower them: height 1
  // * 0.5 * scale 2 moves the bow by 1.
  ship.SetLean(0.5f);
  EXPECT_THAT(bow.Position(), IsAt(18, 2, 1));

  bow.SetPosition({1, 2, 3});
  bow.SetRotation({});
  EXPECT_THAT(bow.Position(), IsAt(1, 2, 3));
  EXPECT_THAT(bow.Forward(), IsAt(0, 0, 1));
  // The bow hangs under the ship, so this would close a ring; it is refused and the ship stays
  // where it was.
  ship.SetParent(&bow);
  EXPECT_EQ(ship.Parent(), nullptr);
}

TEST_F(SceneTest, HooksFollowTheActivityOfAllAncestors) {
  std::string text;
  Node& ship = scene.Create("Ship");
  ship.SetActive(false);
  Node& flag = ship.AddChild("Flag");
  flag.Add<Diary>(text);
  RunFrames(1);
  EXPECT_EQ(text, "");

  ship.SetActive(true);
  RunFrames(1);
  flag.SetActive(false);
  EXPECT_TRUE(ship.GetAll<Diary>().empty());
  EXPECT_EQ(ship.GetAll<Diary>(Search::IncludeInactive).size(), 1u);
  flag.SetActive(true);
  RunFrames(1);
  ship.Destroy();
  // Start comes once, before the first update, and not again when the flag is switched back on.
  EXPECT_EQ(text, "enable start update late disable enable update late disable destroy ");
}

TEST_F(SceneTest, AComponentMayDestroyTheTreeThatItIsIn) {
  std::string text;
  Node& ship = scene.Create("Ship");
  ship.AddChild("Powder").Add<Wrecker>();
  const Handle<Diary> diary = ship.AddChild("Flag").Add<Diary>(text);
  RunFrames(2);
  EXPECT_FALSE(diary);
  // The first update destroys the ship before the diary's turn, so it never starts, yet it is
  // still disabled and destroyed, once each.
  EXPECT_EQ(text, "enable disable destroy ");
  EXPECT_EQ(scene.ObjectCount(), 0);
  EXPECT_TRUE(scene.Root().Children().empty());
}

TEST_F(SceneTest, TheEarliestTimedDestructionHolds) {
  const Handle<Node> ball = scene.Create("Ball");
  ball->DestroyAfter(1);
  ball->DestroyAfter(2);
  RunFrames(31);
  EXPECT_TRUE(ball);
  RunFrames(2);
  EXPECT_FALSE(ball);
  const Handle<Node> next = scene.Create("Next");
  // The ball's later time, two seconds, passes during these frames and must not strike the new
  // node.
  RunFrames(64);
  EXPECT_TRUE(next);
}

}  // namespace
}  // namespace saltmere

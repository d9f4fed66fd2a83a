// The working copy of the economy document, the fields that edit it, and the frame around each page of it.
// Nothing takes effect until the copy is sent.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "client/admin/admin_page.h"
#include "game/data/economy_document.h"
#include "game/ecoedit/limits.h"

namespace saltmere {

class AdminPanel;
class GameData;
class Session;
struct ButtonLook;

// Whether a typed decimal is the value it replaces: a difference within float noise is none.
bool SameDecimal(float a, float b);

class EconomyEditor {
 public:
  explicit EconomyEditor(AdminPanel& panel);

  // Each field changes the value in place, marks the copy as changed, and says whether it did.
  bool EcoInt(const Rect& r, const std::string& id, int& value, EconomyLimits::Bounds<int> bounds);
  bool EcoFloat(const Rect& r, const std::string& id, float& value, EconomyLimits::Bounds<float> bounds);
  bool EcoText(const Rect& r, const std::string& id, std::string& value, int maxLength);
  // Gives the step that was clicked, -1 or 1, or else 0.
  int EcoCycler(const Rect& r, std::string_view text);

  // A button whose click is a change.
  bool EditButton(const Rect& r, std::string_view text, const ButtonLook& look, bool enabled = true);
  // One that takes records away, so that a field must not go on typing into what takes their place.
  bool RemoveButton(const Rect& r, std::string_view text, const ButtonLook& look, bool enabled = true);

  // Among the events of the working copy.
  LootDB::EventNpc* EcoEvent(std::string_view id);
  std::string EvName(const LootDB::EventNpc& event) const;
  // With the star that marks an event among other things; says so if the event was deleted.
  std::string StarredEvName(std::string_view id);

  AdminPanel& panel;
  Session& session;
  // The document in force, and the catalogues.
  const GameData& data;

  // It is replaced whenever it is clean and a newer document arrives: keep keys and indices, not pointers.
  LootDB::Data ecoEdit;
  bool ecoDirty = false;
  // The row for which the reward picker is open, or -1.
  int ecoPickRow = -1;

 private:
  friend class EconomyPage;

  void EnsureEcoEdit(bool force);
  void DrawBottomBar(const Rect& bar);

  int ecoEditVersion = -1;
  // What is being typed into the focused decimal field.
  std::map<std::string, std::string> ecoTexts;
};

class EconomyPage : public AdminPage {
 public:
  // Adds itself to the panel.
  EconomyPage(EconomyEditor& editor, AdminMode mode);

  void OnChosen() override;
  void Draw(const Rect& area) final;

 protected:
  virtual void DrawPage(const Rect& area) = 0;
  // Over the page and its bottom bar.
  virtual void DrawPopups() {}

  EconomyEditor& editor;
  LootDB::Data& ecoEdit;
  const GameData& data;
};

}  // namespace saltmere

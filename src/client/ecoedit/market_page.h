// The page that sets what the market sells, in which packs and at what price.
#pragma once

#include "client/ecoedit/economy_editor.h"
#include "client/ecoedit/item_popup.h"

namespace saltmere {

struct EcoLine;
namespace MarketDB {
struct Product;
}

class MarketPricesPage final : public EconomyPage {
 public:
  explicit MarketPricesPage(EconomyEditor& editor) : EconomyPage(editor, AdminMode::Market) {}

 private:
  void DrawPage(const Rect& area) override;
  void DrawPopups() override;
  void DrawProducts(const Rect& area);
  void DrawBuiltIn(const EcoLine& row, const MarketDB::Product& product);
  void DrawCustom(const EcoLine& row, int index);
  bool CurrencyCycler(const EcoLine& row, int& currency);
  void DrawEcoAddPicker();
  void AddProduct(const LootDB::Item& item);

  // The terms of a built-in product in the working copy, with its pack spelled out.
  LootDB::MarketOv TermsOf(int id) const;
  void SetTerms(LootDB::MarketOv terms);
  bool EcoBaseHidden(int id) const { return TermsOf(id).hidden; }
  void EcoSetBaseHidden(int id, bool hidden);
  // Whether anything but the custom product at `index` sells the item.
  bool EcoSoldElsewhere(LootType type, int item, int index = -1) const;

  std::string ecoMarketSearch;
  Vec2 ecoMarketScroll;
  bool ecoAddOpen = false;
  Rect ecoAddBtn;
  ItemPopup addPicker;
};

}  // namespace saltmere

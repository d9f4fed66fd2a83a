/*
 * Moves cannons, sails and crew between a ship's store and its deck, and sets its design. One
 * Transfer serves all three families: the Families table supplies the lists and texts that differ,
 * and Fittings answers how much is there and how much fits. ServeFitting ties these handlers to
 * their commands. A handler returns a text for the player, Silently to refuse without one, or an
 * empty Refusal on success.
 */
#include "game/progress/fitting.h"

#include "game/data/cannon_db.h"
#include "game/data/crew_db.h"
#include "game/data/game_data.h"
#include "game/data/sail_db.h"
#include "game/data/ship_design_db.h"
#include "game/progress/protocol.h"
#include "game/ship/account_binding.h"
#include "game/ship/ship_commands.h"

namespace saltmere {
namespace {

// The member pointers name a list without a ship; `ship.*family.store` picks that ship's own.
struct Family {
  int kindCount;
  SyncedList<int> ShipCombat::*store;
  SyncedList<int> ShipCombat::*deck;
  // Of the capacity; and the other two of the amount and the name.
  const char* fullToast;
  // The numbered placeholders let a text leave an argument out: the crew's use only {1}, the name.
  const char* fittedToast;
  const char* storedToast;
};

// By FittingKind.
constexpr Family Families[] = {
    {CannonDB::Count, &ShipCombat::cannonDepot, &ShipCombat::cannonShip, "Gemi top kapasitesi dolu ({})",
     "{0} x {1} gemiye aktarıldı", "{0} x {1} depoya aktarıldı"},
    {SailDB::Count, &ShipCombat::sailDepot, &ShipCombat::sailShip, "Yelken slotları dolu ({})",
     "{0} x {1} gemiye takıldı", "{0} x {1} depoya alındı"},
    {CrewDB::Count, &ShipCombat::crewDepot, &ShipCombat::crewShip, "Gemideki mürettebat yeri dolu ({})",
     "{1} gemide göreve başladı", "{1} kamaraya alındı"},
};

// A bare index, so the table's rows must stay in the enum's order, and a new kind needs a row of
// its own.
const Family& FamilyOf(FittingKind family) { return Families[static_cast<int>(family)]; }

Refusal Transfer(FittingKind which, ShipCombat& ship, int kind, int count, bool toShip) {
  const Family& family = FamilyOf(which);
  const Fittings fittings(ship, which);
  if (kind < 0 || kind >= family.kindCount || count <= 0) return Silently;
  // Tested apart from the amount below, so that a full ship gets a message while an empty store is
  // refused silently.
  if (toShip && fittings.Equipped() >= fittings.Capacity()) {
    return fmt::format(fmt::runtime(family.fullToast), fittings.Capacity());
  }
  // Asked for 20 with 8 stored and 25 of 30 places taken, min(20, min(8, 5)) moves 5. The same
  // amount leaves one list and enters the other, so the total stays as it was.
  const int amount = std::min(count, fittings.Movable(kind, toShip));
  if (amount <= 0) return Silently;

  (ship.*family.store).Increase(kind, toShip ? -amount : amount);
  (ship.*family.deck).Increase(kind, toShip ? amount : -amount);
  const char* toast = toShip ? family.fittedToast : family.storedToast;
  ship.TargetToast(fmt::format(fmt::runtime(toast), amount, fittings.Name(kind)));
  return {};
}

Refusal SetDesign(ShipCombat& ship, int design) {
  if (!ShipDesignDB::IsValid(design)) return Silently;
  if (!ship.OwnsDesign(design))
    return "Bu tasarıma sahip değilsin. Market > Gemi Tasarımları'ndan alabilirsin.";

  ship.designId = design;
  // Comes after the new `designId` is set, so that the refresh sees it.
  ServerRefreshStats(ship);
  ship.ServerLog("Gemi tasarımı değiştirildi: " + ship.data.DesignName(design));
  return {};
}

}  // namespace

int Fittings::KindCount() const { return FamilyOf(family).kindCount; }
int Fittings::Stored(int kind) const { return (ship.*FamilyOf(family).store)[kind]; }
int Fittings::Aboard(int kind) const { return (ship.*FamilyOf(family).deck)[kind]; }

// Here, as in Capacity and Name, whatever is neither cannons nor sails is treated as crew.
int Fittings::Equipped() const {
  if (family == FittingKind::Cannons) return ship.EquippedCannonCount();
  return family == FittingKind::Sails ? ship.EquippedSailCount() : ship.EquippedCrewCount();
}

int Fittings::Capacity() const {
  if (family == FittingKind::Cannons) return ship.CannonCapacity();
  return family == FittingKind::Sails ? ship.SailSlots() : CrewSlots;
}

int Fittings::Movable(int kind, bool toShip) const {
  // Only the way onto the ship is limited by room; everything aboard may go back. With 33 fitted
  // and a capacity of 30 the result is -3.
  return toShip ? std::min(Stored(kind), Capacity() - Equipped()) : Aboard(kind);
}

std::string Fittings::Name(int kind) const {
  if (family == FittingKind::Cannons) return ship.data.CannonFullName(kind);
  return family == FittingKind::Sails ? ship.data.SailName(kind) : ship.data.CrewName(kind);
}

// Binding the family first leaves ship, kind, count and direction, which is what the three
// commands deliver.
void ServeFitting(ServerContext& server) {
  OnCommand(server, CmdTransferCannons, std::bind_front(Transfer, FittingKind::Cannons));
  OnCommand(server, CmdTransferSails, std::bind_front(Transfer, FittingKind::Sails));
  OnCommand(server, CmdTransferCrew, std::bind_front(Transfer, FittingKind::Crew));
  OnCommand(server, CmdSetDesign, SetDesign);
}

}  // namespace saltmere

/*
 * Carries out what players do with fleets: founding, applying, ranks, leaving, treasury and
 * relations. Each operation makes its checks before it changes anything that those checks protect,
 * and returns either a refusal text for the player or an empty Refusal for success. The fleets
 * live in the FleetStore, and the pointers and references taken from it must not outlive a change
 * to the list they point into. Operations that move gold or pearls, or change who belongs to a
 * fleet, save at once, and membership changes also call SyncTag for the player concerned.
 */
#include "game/social/fleet_operations.h"

#include <algorithm>

#include "game/account/account_store.h"
#include "game/data/calendar.h"
#include "game/data/first_with.h"
#include "game/ship/loot_grants.h"
#include "game/ship/ships.h"
#include "game/social/fleet_store.h"
#include "platform/core/format.h"
#include "platform/core/name_identity.h"
#include "platform/core/text.h"

namespace saltmere {

using namespace Fleets;

namespace {

constexpr const char* AlreadyInFleet = "Zaten bir filodasın.";
constexpr const char* NotInFleet = "Bir filoda değilsin.";
constexpr const char* NotAnOfficer = "Bu işlem için yetkin yok.";
constexpr const char* NoSuchApplication = "Başvuru bulunamadı.";
constexpr const char* NoSuchMember = "Üye bulunamadı.";
constexpr const char* NoAmount = "Miktar gir.";

constexpr NameFaultTexts NameFaults{
    .character = "Filo adında sadece harf, rakam, boşluk ve klavyedeki işaretler olabilir.",
    .noLetter = "Filo adında en az bir harf olmalı.",
    .mixedScripts = "Filo adında farklı alfabelerin harf ve rakamları karıştırılamaz."};
// CheckNames also returns the first text for a tag that is too short, so it names the length as
// well as the characters.
constexpr NameFaultTexts TagFaults{
    .character = "Kısaltma 2-5 harf ya da rakam olmalı.",
    .noLetter = "Kısaltmada en az bir harf olmalı.",
    .mixedScripts = "Kısaltmada farklı alfabelerin harf ve rakamları karıştırılamaz."};

// Names and descriptions are shown to everyone, as chat lines are, and keep no invisible controls either.
std::string CleanName(const std::string& text, int limit) {
  // Line breaks become spaces before anything is dropped, so that the words on either side stay
  // apart.
  std::string line = Trim(DropInvisibleControls(Replace(Replace(text, "\n", " "), "\r", " ")));
  // Runs of spaces shrink to one before the cut, so "a   b" uses three characters of the limit,
  // not five.
  line.erase(std::unique(line.begin(), line.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
             line.end());
  return CutText(line, limit);
}

bool IsFull(const Fleet& fleet) { return Count(fleet.members) >= MaxMembers; }

// Clears both lists, so a caller need not know which of them holds the fleet.
void DropRelation(Fleet& fleet, int otherId) {
  std::erase(fleet.allies, otherId);
  std::erase(fleet.enemies, otherId);
}

}  // namespace

Fleet* FleetOperations::CommandedBy(const ShipCombat& ship) {
  // Rank 1 and above pass, which lets the leader do all that an officer may.
  return store.RankOf(ship.playerId) >= RankOfficer ? store.FleetOf(ship.playerId) : nullptr;
}

std::string FleetOperations::Today() const {
  // The day is that of game time, not of UTC, so the two can differ around midnight.
  return FormatDate(ToGameTime(server.clock.UtcNow()), "dd.MM.yyyy");
}

void FleetOperations::AnnounceLeader(const Fleet& fleet, int playerId) {
  store.Notify(playerId, fmt::format("[{}] filosunun yeni Amirali sensin!", fleet.tag));
}

Refusal FleetOperations::Create(ShipCombat& ship, const std::string& name, const std::string& tag,
                                const std::string& desc) {
  if (store.FleetOf(ship.playerId)) return AlreadyInFleet;
  // The fleet is built and checked as a draft, so a refusal costs no gold and leaves nothing in
  // the store.
  Fleet draft;
  draft.name = CleanName(ComposeName(name), MaxNameLength);
  // The cut comes before the spaces go, so spaces count towards the five: "ab cdef" is cut to "ab
  // cd" and becomes "ABCD".
  draft.tag = ToUpper(Replace(CleanName(ComposeName(tag), MaxTagLength), " ", ""));
  draft.desc = CleanName(desc, MaxDescLength);
  if (auto refusal = CheckNames(draft)) return refusal;
  if (ship.gold < CreateFee) return fmt::format("Filo kurmak için {} altın gerekli.", N0(CreateFee));

  ship.gold -= CreateFee;
  draft.created = Today();
  // The founder starts as leader, which gives the fleet its one leader from the beginning.
  draft.members.push_back({ship.playerId, ship.playerName, RankLeader, Today()});
  // The draft is moved from here; everything below must use the stored fleet.
  Fleet& fleet = store.Found(std::move(draft));
  store.AddLog(fleet, LogMember, ship.playerName, "Filoyu kurdu");
  store.DropApplications(ship.playerId);
  store.SyncTag(ship.playerId);
  ship.ServerLog(fmt::format("Filo kuruldu: [{}] {} ({} altın)", fleet.tag, fleet.name, N0(CreateFee)));
  // The fee left the ship and the fleet entered the store, so both are saved together.
  store.SaveNow();
  server.ships.CaptureAndSave(ship);
  return {};
}

Refusal FleetOperations::CheckNames(const Fleet& fleet) const {
  if (TextLength(fleet.name) < MinNameLength) return "Filo adı en az 3 karakter olmalı.";
  // Decoded first, so that whole characters are tested rather than bytes; a letter such as "Ş"
  // takes two bytes in UTF-8.
  if (TextLength(fleet.tag) < MinTagLength || !std::ranges::all_of(DecodeUtf8(fleet.tag), IsLetterOrDigit))
    return TagFaults.character;

  // A name may hold keyboard signs, a tag may not. A null text means that no fault was found.
  if (const char* fault = FaultText(FaultOf(fleet.name, NameSigns::Keyboard), NameFaults)) return fault;
  if (const char* fault = FaultText(FaultOf(fleet.tag), TagFaults)) return fault;
  if (store.NameTaken(fleet.name)) return "Bu filo adı alınmış.";
  if (store.TagTaken(fleet.tag)) return "Bu kısaltma alınmış.";
  return {};
}

Refusal FleetOperations::Apply(ShipCombat& ship, int fleetId) {
  if (store.FleetOf(ship.playerId)) return AlreadyInFleet;
  Fleet* fleet = store.ById(fleetId);
  if (!fleet) return "Bu filo artık yok.";
  const auto appliedTo = [&](const Fleet& other) { return HasApplied(other, ship.playerId); };
  if (appliedTo(*fleet)) return "Bu filoya zaten başvurdun.";
  // Counts over all fleets: with two applications open a third is allowed, with three the next is
  // refused.
  if (std::ranges::count_if(store.AllFleets(), appliedTo) >= MaxApplications)
    return fmt::format("En fazla {} filoya aynı anda başvurabilirsin.", MaxApplications);
  if (IsFull(*fleet)) return "Bu filo dolu.";

  fleet->apps.push_back({ship.playerId, ship.playerName, ShortStamp(server.clock.UtcNow())});
  store.Changed();
  for (const Member& member : fleet->members) {
    if (member.rank >= RankOfficer) store.Notify(member.id, *ship.playerName + " filona başvurdu.");
  }
  return {};
}

Refusal FleetOperations::CancelApply(ShipCombat& ship, int fleetId) {
  Fleet* fleet = store.ById(fleetId);
  // An unknown fleet and a missing application get the same answer.
  if (!fleet || !TakeApplication(*fleet, ship.playerId)) return NoSuchApplication;
  store.Changed();
  return {};
}

Refusal FleetOperations::Decide(ShipCombat& ship, int applicantId, bool accept) {
  Fleet* fleet = CommandedBy(ship);
  if (!fleet) return NotAnOfficer;
  const Applicant* pending = FirstWith(fleet->apps, &Applicant::id, applicantId);
  if (!pending) return NoSuchApplication;

  // Copied, because the pointer leads into the list from which the next line removes the entry.
  const Applicant applicant = *pending;
  TakeApplication(*fleet, applicantId);
  store.Changed();
  if (accept) return Admit(ship, *fleet, applicant);

  store.AddLog(*fleet, LogMember, ship.playerName, applicant.name + " başvurusunu reddetti");
  store.Notify(applicantId, fmt::format("[{}] {} filosuna başvurun reddedildi.", fleet->tag, fleet->name));
  return {};
}

Refusal FleetOperations::Admit(const ShipCombat& officer, Fleet& fleet, const Applicant& applicant) {
  // Time may have passed since the application, so both membership and room are checked again
  // here.
  if (store.FleetOf(applicant.id)) return applicant.name + " başka bir filoya katılmış.";
  if (IsFull(fleet)) return "Filo dolu.";

  fleet.members.push_back({applicant.id, applicant.name, RankMember, Today()});
  // Clears the applications still open at other fleets, which could no longer be accepted.
  store.DropApplications(applicant.id);
  store.AddLog(fleet, LogMember, officer.playerName, applicant.name + " filoya kabul edildi");
  store.SaveNow();
  store.SyncTag(applicant.id);
  store.Notify(applicant.id, fmt::format("[{}] {} filosuna kabul edildin!", fleet.tag, fleet.name));
  return {};
}

Refusal FleetOperations::SetDesc(ShipCombat& ship, const std::string& desc) {
  Fleet* fleet = CommandedBy(ship);
  if (!fleet) return NotAnOfficer;
  fleet->desc = CleanName(desc, MaxDescLength);
  store.AddLog(*fleet, LogMember, ship.playerName, "Açıklamayı değiştirdi");
  return {};
}

Refusal FleetOperations::SetRank(ShipCombat& ship, int memberId, int rank) {
  // CommandedBy would not do here, as it lets officers through too.
  if (store.RankOf(ship.playerId) != RankLeader) return "Rütbeleri sadece Amiral yönetebilir.";
  Fleet* fleet = store.FleetOf(ship.playerId);
  Member* member = MemberIn(fleet, memberId);
  // The leader cannot change his own rank, which would leave the fleet without one; he can only
  // hand it over.
  if (!member || memberId == ship.playerId) return NoSuchMember;

  if (rank == RankLeader) {
    member->rank = RankLeader;
    // Promotion and demotion go together, so that the fleet has exactly one leader afterwards.
    MemberIn(fleet, ship.playerId)->rank = RankOfficer;
    store.AddLog(*fleet, LogMember, ship.playerName,
                 fmt::format("Filo başkanlığını {} oyuncusuna devretti", member->name));
    AnnounceLeader(*fleet, memberId);
    return {};
  }

  // Keeps a number from the client within RankNames: 7 becomes 1 and -3 becomes 0. Leadership was
  // handled above and cannot be reached this way.
  rank = Clamp(rank, RankMember, RankOfficer);
  // The exchange yields the old rank; if it equals the new one, nothing is logged or announced.
  if (std::exchange(member->rank, rank) == rank) return {};
  store.AddLog(*fleet, LogMember, ship.playerName,
               fmt::format("{} rütbesi: {}", member->name, RankNames[rank]));
  store.Notify(memberId, fmt::format("Filodaki rütben: {}", RankNames[rank]));
  return {};
}

Refusal FleetOperations::Kick(ShipCombat& ship, int memberId) {
  Fleet* fleet = CommandedBy(ship);
  if (!fleet) return NotAnOfficer;
  const Member* member = MemberIn(fleet, memberId);
  if (!member || memberId == ship.playerId) return NoSuchMember;
  // Only a strictly lower rank can be removed: an officer (1) may remove a member (0) but no other
  // officer. The leader is thus never kicked, and no heir is needed.
  if (member->rank >= store.RankOf(ship.playerId)) return "Kendi rütbende ya da üstündeki birini atamazsın.";

  // Copied, because RemoveMember takes away the entry that holds the name.
  const std::string name = member->name;
  RemoveMember(*fleet, memberId);
  store.AddLog(*fleet, LogMember, ship.playerName, name + " filodan atıldı");
  store.SaveNow();
  store.SyncTag(memberId);
  store.Notify(memberId, fmt::format("[{}] {} filosundan atıldın.", fleet->tag, fleet->name));
  return {};
}

Refusal FleetOperations::Leave(ShipCombat& ship) {
  Fleet* fleet = store.FleetOf(ship.playerId);
  if (!fleet) return NotInFleet;

  // An heir comes back when the leadership passed to another member; otherwise the pointer is
  // null.
  const Member* heir = RemoveMember(*fleet, ship.playerId);
  store.AddLog(*fleet, LogMember, ship.playerName, "Filodan ayrıldı");
  if (heir) {
    store.AddLog(*fleet, LogMember, heir->name, "Yeni Amiral oldu");
    AnnounceLeader(*fleet, heir->id);
  }
  // Must follow the log lines above, since the fleet is gone from the store afterwards and the
  // pointer must not be used again.
  if (fleet->members.empty()) Dissolve(ship, *fleet);
  store.SaveNow();
  store.SyncTag(ship.playerId);
  return {};
}

void FleetOperations::Dissolve(ShipCombat& last, const Fleet& fleet) {
  last.ServerLog(fmt::format("Filo dağıldı: [{}] {}", fleet.tag, fleet.name));
  // Relations are one-sided, so any fleet may list this one without being listed in return; all of
  // them are searched.
  for (Fleet& other : store.AllFleets()) DropRelation(other, fleet.id);
  // Comes last, because the reference leads to the fleet being removed.
  store.Remove(fleet.id);
}

Refusal FleetOperations::Donate(ShipCombat& ship, int currency, int amount) {
  Fleet* fleet = store.FleetOf(ship.playerId);
  if (!fleet) return NotInFleet;
  // A negative amount would pass the wallet check and draw from the treasury: -100 would add 100
  // to the wallet.
  if (amount <= 0) return NoAmount;
  // Any currency other than DonatePearls counts as gold.
  const bool pearls = currency == DonatePearls;
  Synced<int>& wallet = pearls ? ship.coral : ship.gold;
  if (wallet < amount) return pearls ? "Yeterli incin yok." : "Yeterli altının yok.";

  wallet -= amount;
  int64_t& treasury = pearls ? fleet->coral : fleet->gold;
  // A treasury near the 64-bit limit stops there instead of overflowing.
  treasury = SaturatingAdd(treasury, amount);
  store.AddLog(*fleet, LogDonate, ship.playerName,
               N0(amount) + (pearls ? " inci bağışladı" : " altın bağışladı"));
  ship.ServerLog(fmt::format("Filo hazinesine bağış: {} {}", N0(amount), pearls ? "inci" : "altın"));
  store.SaveNow();
  server.ships.CaptureAndSave(ship);
  return {};
}

Refusal FleetOperations::Pay(ShipCombat& ship, int memberId, int amount) {
  Fleet* fleet = CommandedBy(ship);
  if (!fleet) return NotAnOfficer;
  const Member* member = MemberIn(fleet, memberId);
  // Being listed as a member is not enough: the account must still exist to receive the gold.
  if (!member || !server.accounts.GetById(memberId)) return "Üye seç.";
  if (amount <= 0) return NoAmount;
  if (fleet->gold < amount) return "Hazinede yeterli altın yok.";

  fleet->gold -= amount;
  store.AddLog(*fleet, LogSpend, ship.playerName,
               fmt::format("{} oyuncusuna {} altın ödedi", member->name, N0(amount)));
  // The treasury is saved without the gold before the member is credited, so a stop between the
  // two cannot leave the sum in both places.
  store.SaveNow();
  const LootDB::Roll payment[] = {{.type = LootType::Gold, .amount = amount}};
  loot.Credit(memberId, payment,
              fmt::format("Filo hazinesinden {} altın aldın ({} ödedi)", N0(amount), ship.playerName));
  return {};
}

Refusal FleetOperations::SetRelation(ShipCombat& ship, int otherId, int relation) {
  Fleet* fleet = CommandedBy(ship);
  if (!fleet) return NotAnOfficer;
  const Fleet* other = store.ById(otherId);
  if (!other || other == fleet) return "Filo bulunamadı.";

  // Removing the old relation first keeps the other fleet in at most one list and never twice. A
  // value that is neither enemy nor ally ends here, as no relation.
  DropRelation(*fleet, otherId);
  const char* outcome = " listeden çıkarıldı";
  if (relation == RelationEnemy) {
    fleet->enemies.push_back(otherId);
    outcome = " düşman filo yapıldı";
  } else if (relation == RelationAlly) {
    fleet->allies.push_back(otherId);
    outcome = " dost filo yapıldı";
  }
  store.AddLog(*fleet, LogMember, ship.playerName,
               fmt::format("[{}] {}{}", other->tag, other->name, outcome));
  // Only this fleet's members are told, as the other fleet's lists have not changed; those without
  // a live ship are passed over.
  for (const Member& member : fleet->members) {
    if (const ShipCombat* live = server.ships.LiveShip(member.id)) store.ServerSendFleetRel(*live);
  }
  return {};
}

Refusal FleetOperations::SetFriendlyFire(ShipCombat& ship, bool on) {
  Fleet* fleet = CommandedBy(ship);
  if (!fleet) return NotAnOfficer;
  // The switch covers all allies at once; it is not kept per allied fleet.
  fleet->friendlyFire = on;
  store.AddLog(*fleet, LogMember, ship.playerName, on ? "Dost ateşini açtı" : "Dost ateşini kapattı");
  return {};
}

}  // namespace saltmere

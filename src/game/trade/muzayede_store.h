// The stalls, where players auction rare things to each other and the system one cannon a day.
// A stall holds its goods and its top bid until it ends, so each change saves it with the accounts it
// touches.
#pragma once

#include "game/data/loot.h"
#include "game/ship/server_context.h"
#include "game/trade/muzayede.h"
#include "platform/core/date.h"
#include "platform/core/object.h"
#include "platform/core/store_file.h"
#include "platform/net/wire.h"

namespace saltmere {

class LootGrants;
class ShipCombat;

class MuzayedeStore {
 public:
  struct Listing {
    int id = 0;
    bool system = false;
    int kind = Muzayede::KindDesign;
    int index = 0;
    int amount = 1;
    Currency currency = Currency::Gold;
    int sellerId = 0;
    std::string sellerName;
    Ticks endTicks = 0;
    int64_t bid = 0;
    int bidderId = 0;
    std::string bidderName;
    int64_t minBid = 0;

    bool IsDesign() const { return kind == Muzayede::KindDesign; }
    bool BelongsTo(int playerId) const { return !system && sellerId == playerId; }
    LootDB::Roll Goods() const { return {IsDesign() ? LootType::Design : LootType::Cannon, index, amount}; }
    void ClearBid();

    RECORD_FIELDS(id, system, kind, index, amount, currency, sellerId, sellerName, endTicks, bid, bidderId,
                  bidderName, minBid);
  };

  struct State {
    int nextId = 1;
    std::vector<Listing> list;

    RECORD_FIELDS(nextId, list);
  };

  MuzayedeStore(ServerContext& server, LootGrants& loot);

  void Tick();
  void SaveNow();

  // Ends every stall that has a bidder, and returns how many. The system's is offered again.
  int ResolveNow();
  // The bidder gets the bid back, and the seller the goods.
  Refusal AdminClose(int listingId);

  Muzayede::View ViewFor(int playerId) const;
  // ViewFor as JSON, put together from the copy of the stalls that everyone who asks shares while they stay
  // as they are.
  std::string ViewTextFor(int playerId) const;
  // How often the stalls have been serialised.
  int SharedViewsMade() const { return sharedViewsMade; }
  // As nobody in particular sees them.
  std::vector<Muzayede::ListingView> ListingsOf(int sellerId) const;

 private:
  Refusal ListCannon(ShipCombat& ship, int cannon, int amount, int minBid);
  Refusal ListDesign(ShipCombat& ship, int design, int minBid);
  Refusal CheckNewStall(const ShipCombat& ship) const;
  // The goods have left the ship already.
  void AddPlayerListing(ShipCombat& seller, Listing stall);
  Refusal TakeBid(ShipCombat& ship, int listingId, int amount);
  void PlaceBid(Listing& stall, const ShipCombat& bidder, int amount);
  // The answer goes out with this frame's tick, from the one copy that all who asked share.
  void SendView(ShipCombat& ship);
  void AnswerAskers();

  void MendLoaded();
  void EnsureSystem();
  int NewId();
  Listing* Get(int listingId);
  // Takes the stalls that pass the test off the list, the last one first.
  std::vector<Listing> Remove(const std::function<bool(const Listing&)>& test);
  void Resolve(const Listing& stall);
  void Sell(const Listing& stall);
  void Close(const Listing& stall);
  void ReturnGoods(const Listing& stall, const std::string& line);
  void Credit(int playerId, Currency currency, int64_t amount, const std::string& line);
  void GiveItem(int playerId, const Listing& stall, const std::string& line);

  bool OwnsDesign(int playerId, int design) const;
  int StallsOf(int playerId) const;
  int DesignMaskOf(int playerId) const;
  void SyncMask(int playerId);
  std::string NameOf(const Listing& stall) const;
  Muzayede::ListingView ViewOf(const Listing& stall, int viewerId) const;

  void Rekey(int oldId, int newId);
  void Forget(int playerId);

  // What every viewer is shown of all stalls, but for those that they lead or own and for the time left.
  struct SharedView {
    // Made afresh after every change of the stalls, and only then.
    bool stale = true;
    // The view's JSON up to the number of the viewer's own stalls, with each stall's `secondsLeft` left out.
    std::string head;
    // Where each stall's `secondsLeft` goes in it, and where its "leading" and "mine" stand.
    std::vector<size_t> seconds;
    std::vector<size_t> marks;
  };
  // The view of one moment for a viewer who neither leads nor owns a stall, whole, and where each stall's
  // "leading" and "mine" stand in it: everyone else's answer of that moment is this text with a few marks
  // and the number of their stalls written over.
  struct MomentView {
    bool stale = true;
    Ticks at = 0;
    JsonText text;
    std::vector<size_t> marks;
  };
  // Askers beyond the first one of a frame wait for the next frame once its answers hold this many bytes:
  // with 3,000 stalls an answer is about 600 kB, and each costs the frame a fifth of a millisecond or so.
  static constexpr size_t MaxAnswerBytesAFrame = 1 << 20;

  const SharedView& Shared() const;
  const MomentView& Moment() const;
  // The answer for a viewer who leads or owns a stall, into `text`.
  void WriteOwnView(int playerId, std::string& text) const;
  bool SeesOnlyOthers(int playerId) const;

  ServerContext& server;
  LootGrants& loot;
  StoreFile<State> state;
  Interval endCheck{1};
  std::vector<Handle<ShipCombat>> askers;
  mutable SharedView shared;
  mutable MomentView moment;
  mutable int sharedViewsMade = 0;
  // Used again by each answer that is not the shared one, so that its pages stay.
  JsonText ownView;
};

}  // namespace saltmere

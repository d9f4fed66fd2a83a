// The folder that holds a server's state. The frame never waits for the disk: one thread writes, and
// all saves of one frame land together or not at all.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/core/refusal.h"
#include "platform/core/save_batch.h"

namespace saltmere {

class SaveFolder {
 public:
  // Hears once, in a later frame, how the first attempt ended. A failed save is tried again every
  // RetryDelay until it lands or a newer save of the file takes its place.
  using Outcome = std::function<void(const Refusal& failure)>;
  // Hears, in a later frame, once the file is on disk, however many tries that took; never when the
  // folder closes first.
  using Landed = std::function<void()>;

  static constexpr double RetryDelay = 5;

  // The files whose last save has not landed: those whose newest content is lost if nothing tries them
  // again, and those that stand in a commit file all the same, which the folder's next opening completes. A
  // file whose last save would write what it holds already is neither.
  struct Unsaved {
    std::set<std::string> lost;
    std::set<std::string> completedOnOpening;
  };

  // Creates and locks the folder, with the folders of the saved names, and finishes what a crash interrupted.
  // Gives nothing, and the reason, when the folder cannot be written, another process holds it, or a folder
  // of the saved names is no folder. Tests do without `sync`, and may act
  // between the steps of a write.
  static std::unique_ptr<SaveFolder> Open(const std::string& path, std::string& failure,
                                          BatchWriter::Options options);
  static std::unique_ptr<SaveFolder> Open(const std::string& path, std::string& failure, bool sync = true) {
    return Open(path, failure, {.sync = sync});
  }
  // Drains.
  ~SaveFolder();

  const std::string& Dir() const;
  // Files are named from the folder: "accounts/7.json".
  std::string Path(std::string_view name) const;

  // A missing file leaves the record as it is. So does one that cannot be read: that one is set aside,
  // and the reason returned for the caller's warning. A file is read only where it is a regular file of at
  // most `limit` bytes, and never through a link, as ReadRegularFileIfThere reads it.
  template <class T>
  [[nodiscard]] Refusal Load(const std::string& name, T& record, uint64_t limit = MaxSaveBytes) {
    return LoadText(name, limit, [&](std::string_view text) { return FromJson(text, record); });
  }
  // Renames a file to NAME.bad-TIME, so that nothing overwrites it.
  void SetAside(const std::string& name);

  // Saves the record as it is now.
  template <class T>
  void Save(const std::string& name, const T& record, JsonStyle style, Outcome outcome) {
    Write(
        name, [record, style] { return ToJson(record, style); }, std::move(outcome));
  }
  // `content` runs on the writing thread, so it must own all that it reads.
  void Write(const std::string& name, std::function<std::string()> content, Outcome outcome,
             Landed landed = {});
  void Remove(const std::string& name, Outcome outcome);
  // Hears how this frame's saves end, which is one outcome for all of them; a frame without saves has
  // nothing to fail.
  void AfterSaves(Outcome outcome);

  // Hands this frame's saves to the writing thread and delivers the outcomes that have come back.
  void EndFrame(double now);
  // Waits until the frames that have ended are written, or have failed.
  void Settle();
  // Ends the frame, gives failed saves another try, and waits for everything. Says whether all that it
  // accepted has landed.
  bool Drain();
  // Stops trying, also when the folder closes, and gives the files whose last save has not landed, with
  // those that it refused, as the disk compares with what they wait to hold.
  Unsaved GiveUp();
  // The files whose last save it refused, as it will not overwrite what it could not read.
  const std::set<std::string>& Refused() const;

 private:
  struct State;

  explicit SaveFolder(std::unique_ptr<State> state);
  Refusal LoadText(const std::string& name, uint64_t limit,
                   const std::function<Refusal(std::string_view)>& parse);

  std::unique_ptr<State> state;
};

// The usual outcome: tells `next`, if given. A write that fails is logged by the folder, in one line a pass
// for all the files that wait, so that a full disk does not log each of them; this logs the error `prefix` +
// the reason only for a save that the folder refused without trying, as of a file that it will not overwrite.
SaveFolder::Outcome LogFailure(std::string prefix, SaveFolder::Outcome next = {});

}  // namespace saltmere

// A store's record together with its file: loaded at once, saved when asked or soon after a change.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/save_folder.h"

namespace saltmere {

struct StoreFileInfo {
  const char* name;
  JsonStyle style;
  // The beginnings of the log lines; the reason follows.
  const char* readWarning;
  const char* writeError;
  // How long a change may wait for its save.
  double savePeriod = 5;
  // Past what the file ever holds: one that holds more is read as damaged.
  uint64_t maxBytes = MaxSaveBytes;
};

template <class T>
class StoreFile {
 public:
  StoreFile(SaveFolder& saves, const StoreFileInfo& info) : saves(saves), info(info), pace(info.savePeriod) {
    if (auto failure = saves.Load(info.name, record, info.maxBytes))
      Log::Warning("{}{}", info.readWarning, *failure);
  }

  T& operator*() { return record; }
  const T& operator*() const { return record; }
  T* operator->() { return &record; }
  const T* operator->() const { return &record; }

  // For a change that a crash may lose. One that moves goods is saved at once, with the other side.
  void MarkDirty() { dirty = true; }
  bool Dirty() const { return dirty; }

  // The folder retries a failed write by itself, so the record counts as clean from here on.
  void SaveNow(SaveFolder::Outcome outcome = {}) {
    dirty = false;
    saves.Save(info.name, record, info.style, LogFailure(info.writeError, std::move(outcome)));
  }

  void SaveIfDirty() {
    if (dirty) SaveNow();
  }

  void Tick(double now) {
    if (dirty && pace.Due(now)) SaveNow();
  }

 private:
  SaveFolder& saves;
  StoreFileInfo info;
  Interval pace;
  T record{};
  bool dirty = false;
};

}  // namespace saltmere

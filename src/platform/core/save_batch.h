// Changes several files of a folder so that a crash leaves all of them old or all of them new.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/files.h"
#include "platform/core/refusal.h"

namespace saltmere {

// Each new content is first staged in NAME.tmp, and where several change together, given the second name
// NAME.tmp.tmp too, so that what comes to stand at one name leaves the copy whole at the other. A commit file
// that lists the changes, with the digest of each content, then makes them binding: this writer carries them
// out from what it staged, and the next process, should this one die first, from the copies on the disk that
// have those digests.
class BatchWriter {
 public:
  // By name within the folder; no content removes the file.
  using Changes = std::map<std::string, std::optional<std::string>>;

  struct Options {
    // Whether to wait for the disk, so that the files survive the machine and not only the process.
    bool sync = true;
    // Called between any two steps: the places at which a test lets the process die.
    std::function<void()> betweenSteps;
    // The files that the saves write, by name within the folder: the staged copies of these alone are
    // ever cleared away, as a save folder may sit in a home or beside other programs' files. A "*" in the
    // last part of a name stands for a whole number, as in "accounts/*.json".
    std::vector<std::string> savedNames;
  };

  BatchWriter(std::string folder, Options options) : folder(std::move(folder)), options(std::move(options)) {}

  // The first Write that no Replay came before replays first. After that, a commit file that this writer did
  // not bind is nobody's, and is cleared away, named, rather than carried out.
  [[nodiscard]] Refusal Write(const Changes& changes);
  // Whether the changes of the last Write that failed stand in a commit file all the same, which the next
  // Write or Finish carries out from what this writer holds, or else the next start from the disk.
  bool Bound() const { return bound; }
  // Carries out the commit that this writer bound and has not carried out yet, if there is one. Whatever
  // has come to stand at one of its staged names instead of the file written there is cleared away, named,
  // and that file is staged again from what the writer holds, with the content that the commit bound.
  [[nodiscard]] Refusal Finish();
  // Carries out the changes of a commit file that was left behind, if there is one, as a start does: from
  // the disk alone, and from no copy but one with the digest that the commit gives, which is never read
  // through a link nor from what is no regular file. A commit whose copy of a file is found nowhere is given
  // up, named, only while every one of its files is shown to stand as it did before the commit, and refuses
  // the start otherwise, naming what an operator can do. One of an earlier build, without digests, is carried
  // out from the regular files at its staged names, and anything else there refuses it, named.
  [[nodiscard]] Refusal Replay();
  // What a commit file that stands binds, with the contents that it stages: what the next Replay leaves in
  // those files. Empty when none stands, or when the next Replay gives it up. What cannot be read, or waits
  // for an operator, leaves those files untold: a file of the commit is named in `untold`, and a commit file
  // makes `allUntold`.
  struct Pending {
    Changes changes;
    std::set<std::string> untold;
    bool allUntold = false;
  };
  Pending Standing() const;
  // Removes whatever stands at the staged names of the saved names, as a crash before the commit leaves
  // it: none while a commit file stands. Looks only in the folders that the saves use, removes a folder
  // only when it is empty, and removes nothing through a link or a mount point, where what it finds stays in
  // the way. Gives the paths that it removed, and those that stay in the way of the saves with the reason
  // of each.
  struct Strays {
    std::vector<std::string> removed;
    std::map<std::string, std::string> inTheWay;
  };
  Strays RemoveStrays() const;

 private:
  struct Commit;
  struct Survey;
  // The file that each name's content was staged as.
  using Written = std::map<std::string, FileIdentity>;
  // A commit that this writer bound, with what it stages: copied only once carrying it out has failed.
  struct Held {
    Changes changes;
    Written written;
  };
  // A file that this writer moved into place as part of a commit, with the digest of its content.
  struct Known {
    FileIdentity file;
    std::string sha256;
  };

  Refusal Stage(const Changes& changes, Commit& commit, Written& written);
  // `told` when the log has told already why.
  Refusal Restage(const std::string& name, const std::string& content, FileIdentity& written,
                  bool told = false);
  // Gives a staged file its second name.
  Refusal Link(const std::string& name, const FileIdentity& written);
  // What a commit file tells of what stands at a name before the commit.
  std::string BeforeOf(const std::string& name) const;
  Refusal Bind(const Commit& commit, bool& committed);
  Refusal CarryOut(const Changes& changes, Written& written);
  Refusal PutInPlace(const std::string& name, const std::string& content, FileIdentity& written);
  // Once a commit is carried out, the second names that still hold what it staged.
  void Unlink(const Changes& changes, const Written& written);
  Refusal CarryOutFound(const Commit& commit);
  Refusal CarryOutUndigested(const Commit& commit);
  Survey Find(const Commit& commit) const;
  // Whether its digests are one for each name, as this writer gives them, or none, as an earlier build did.
  static bool DigestsFit(const Commit& commit);
  Refusal Unbind();
  Refusal ClearPlanted();
  Refusal SyncFolders(const Commit& commit);
  // By name within the folder; the folder itself is "". A failure names what failed. Given `written`, only
  // that file passes.
  Refusal Sync(const std::string& name, const std::optional<FileIdentity>& written = {});
  Refusal Step(Refusal outcome) const;
  // Whether a folder within it, "" for itself, is reached through no link and no mount point.
  bool WithinMount(const std::string& inside) const;
  std::string Path(const std::string& name) const;

  std::string folder;
  Options options;
  bool bound = false;
  // Whether a Replay has carried out what a crash left, so that a commit file found since is a plant.
  bool replayed = false;
  std::optional<Held> held;
  // By name: what a later commit tells as what stood there before it, while that file stands there still.
  std::map<std::string, Known> known;
};

// The reason that a folder does not open, or that a save fails, while those paths stand in the way of its
// staged files, with the reason of each.
std::string DescribeInTheWay(const std::map<std::string, std::string>& inTheWay);

// Whether a file's name within the folder is among `savedNames`, as the options give them.
bool IsSavedName(const std::vector<std::string>& savedNames, std::string_view name);

}  // namespace saltmere

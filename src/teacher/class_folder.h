#pragma once

#include <string>

namespace zunta {

// The files of a class folder: the network folder that the machines of a class name in their
// settings, with the players file, the results file and the class's own games in Data/.
class ClassFolder {
 public:
  // `folder` with or without its trailing '/'; an empty text is no folder (Empty()).
  explicit ClassFolder(std::string folder = {});

  bool Empty() const { return folder_.empty(); }
  // The folder's text, ending in exactly one '/'.
  const std::string& Folder() const { return folder_; }
  std::string PlayersFile() const;
  std::string ResultsFile() const;
  // The class's library, ending in '/'.
  std::string DataFolder() const;

 private:
  std::string folder_;
};

}  // namespace zunta

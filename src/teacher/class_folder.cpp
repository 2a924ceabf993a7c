/*
 * Joins one normalised folder text with fixed names, relying on the constructor to leave the slash
 * between them in place.
 */
#include "teacher/class_folder.h"

#include <utility>

#include "core/files/program_files.h"

namespace zunta {

ClassFolder::ClassFolder(std::string folder) : folder_(std::move(folder)) {
  while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
  // "/srv/class//" is stored as "/srv/class/"; "/" and an empty text stay as they are.
  if (!folder_.empty() && folder_ != "/") folder_ += '/';
}

std::string ClassFolder::PlayersFile() const {
  return folder_ + std::string(kPlayersFileName);
}

std::string ClassFolder::ResultsFile() const {
  return folder_ + std::string(kResultsFileName);
}

std::string ClassFolder::DataFolder() const {
  return folder_ + std::string(kDataFolderName) + "/";
}

}  // namespace zunta

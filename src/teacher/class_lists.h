#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/players/result_record.h"
#include "teacher/class_folder.h"

namespace zunta {

// The players list and the records of a class folder as the stores give them.
struct ClassLists {
  // Why they could not be read, in Russian; the lists are empty then.
  std::optional<std::string> Problem;
  std::vector<std::string> Players;  // entry 0 the built-in pseudonym
  std::vector<ResultRecord> Records;
  bool HasPlayersFile = false;
  bool HasResultsFile = false;
};

// Reads both files through the stores' shared opens, so that pupils can go on playing. A missing
// file is an empty one and is not made by reading it.
ClassLists ReadClassLists(const ClassFolder& folder);

}  // namespace zunta

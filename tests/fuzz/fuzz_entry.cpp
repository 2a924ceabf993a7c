// The libFuzzer program of one target: ZUNTA_FUZZ_BODY names its body (fuzz_targets.h).
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz_targets.h"

namespace {

// One folder for the whole run, in memory where the system has such a folder: every input is
// written to the same few names in it. It goes when the run ends normally.
class ScratchFolder {
 public:
  ScratchFolder() {
    const char* chosen = std::getenv("ZUNTA_FUZZ_SCRATCH");
    std::string pattern = chosen != nullptr && *chosen != '\0'
                              ? std::string(chosen) + "/zunta-fuzz-XXXXXX"
                          : access("/dev/shm", W_OK) == 0 ? "/dev/shm/zunta-fuzz-XXXXXX"
                                                          : "/tmp/zunta-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) zunta::fuzz::FuzzFailure("fuzz", "no scratch folder");
    path_ = pattern;
    folder_ = pattern + "/";
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& Folder() const { return folder_; }

 private:
  std::string path_;
  std::string folder_;
};

const std::string& Scratch() {
  static const ScratchFolder scratch;
  return scratch.Folder();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zunta::fuzz::ZUNTA_FUZZ_BODY(std::string_view(reinterpret_cast<const char*>(data), size),
                               Scratch());
  return 0;
}

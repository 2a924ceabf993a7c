/*
 * Calls on an open file go unchanged to an owned inner file, so a fake overrides only those it
 * alters and passes the rest on through Inner().
 */
#pragma once

#include <memory>
#include <string_view>
#include <utility>

#include "core/files/store_file.h"

namespace zunta::testing {

// An open file that passes every call to another one; fakes override what they change.
class ForwardingStoreFile : public StoreFile {
 public:
  // Takes over the file, which must not be null.
  explicit ForwardingStoreFile(std::unique_ptr<StoreFile> inner) : inner_(std::move(inner)) {}

  int Size(uint64_t& size) override { return inner_->Size(size); }
  int ReadAt(uint64_t offset, char* data, size_t size, size_t& done) override {
    return inner_->ReadAt(offset, data, size, done);
  }
  int WriteAt(uint64_t offset, std::string_view bytes) override {
    return inner_->WriteAt(offset, bytes);
  }
  int Truncate(uint64_t size) override { return inner_->Truncate(size); }
  int Flush() override { return inner_->Flush(); }
  int CopyRights(const FileFacts& facts) override { return inner_->CopyRights(facts); }
  int Close() override { return inner_->Close(); }

 protected:
  StoreFile& Inner() { return *inner_; }

 private:
  // Goes with the wrapper; the wrapper does not call Close on it by itself.
  std::unique_ptr<StoreFile> inner_;
};

}  // namespace zunta::testing

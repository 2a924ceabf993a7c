#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/game_file_reader.h"

namespace zunta {

// The display and font texts of a game by their index in ZUNTAGame's Texts; index 0 is unused.
enum class GameText : int {
  Author = 1,
  SoundAuthors = 2,
  Consulting = 3,
  Title = 4,
  Question = 5,
  Subtitle = 6,
  TFont = 7,
  TSize = 8,
  TCharset = 9,
};

// One game in memory: display texts, font, time allowance, identifier and tasks. A task is one
// definition: its parts in their right order, joined by CR LF. Texts are UTF-8 here and
// Windows-1251 in the file. The file layout is in README.md beside this header.
class ZUNTAGame {
 public:
  // The upper index of Texts after construction and Clear.
  static constexpr int kTextCount = 10;

  // A record in the Clear state with an empty ID and TempPath.
  ZUNTAGame();

  // The texts by index; "" for an index the record does not hold (a file with fewer texts).
  const std::string& Author() const { return Text(GameText::Author); }
  const std::string& SoundAuthors() const { return Text(GameText::SoundAuthors); }
  const std::string& Consulting() const { return Text(GameText::Consulting); }
  const std::string& Title() const { return Text(GameText::Title); }
  const std::string& Question() const { return Text(GameText::Question); }
  const std::string& Subtitle() const { return Text(GameText::Subtitle); }
  const std::string& TFont() const { return Text(GameText::TFont); }
  // The font size and character set texts as whole numbers: blanks around the number are
  // allowed, a fraction is rounded half to even, and anything else (or beyond 32 bits) gives 0.
  int32_t TSize() const;
  int32_t TCharset() const;
  const std::string& Text(GameText Which) const;
  // Every text, index 0 included; a file may hold more or fewer than kTextCount.
  const std::vector<std::string>& Texts() const;

  float Time5() const { return time5_; }
  const std::string& ID() const { return id_; }
  const std::string& Path() const { return path_; }
  const std::string& TempPath() const { return tempPath_; }
  bool Saved() const { return saved_; }

  // The number of tasks; 0 means none.
  int32_t Count() const;
  // Task Index (1 to Count); "" for 0 and for an index outside 0 to Count.
  const std::string& Task(int32_t Index) const;
  // The task as one line: its parts joined by single spaces (every CR LF becomes a space; a lone
  // CR or LF stays). "" where Task gives "".
  std::string TaskAssemble(int32_t Index) const;

  // Setters. Those of texts, Time5 and ID change the record only when the value differs (Time5
  // bit for bit), and then clear Saved. Texts beyond the record's upper index are added.
  void SetAuthor(std::string_view Value) { SetText(GameText::Author, Value); }
  void SetSoundAuthors(std::string_view Value) { SetText(GameText::SoundAuthors, Value); }
  void SetConsulting(std::string_view Value) { SetText(GameText::Consulting, Value); }
  void SetTitle(std::string_view Value) { SetText(GameText::Title, Value); }
  void SetQuestion(std::string_view Value) { SetText(GameText::Question, Value); }
  void SetSubtitle(std::string_view Value) { SetText(GameText::Subtitle, Value); }
  void SetTFont(std::string_view Value) { SetText(GameText::TFont, Value); }
  // Stored as decimal digits.
  void SetTSize(int32_t Value);
  void SetTCharset(int32_t Value);
  void SetText(GameText Which, std::string_view Value);
  void SetTime5(float Value);
  void SetID(std::string_view Value);
  void SetPath(std::string_view Value) { path_ = Value; }
  void SetTempPath(std::string_view Value) { tempPath_ = Value; }
  void SetSaved(bool Value) { saved_ = Value; }
  // Appends a task as number Count + 1 and clears Saved.
  void AddTask(std::string_view Text);

  // Back to the empty record: default texts, no tasks, Path "", Time5 1.0, Saved true. ID and
  // TempPath keep their values.
  void Clear();

  // Loads the game file at Path. False for an empty path, no file (a folder, a hidden file whose
  // name begins with '.', or anything but a regular file counts as none), a wrong format text or
  // version: the record is untouched then. False for a damaged file after the header: Time5 and
  // ID may hold the file's values, everything else is untouched. True: Saved and Path set.
  bool Read(const std::string& Path);
  // As Read, and says why it failed.
  bool Read(const std::string& Path, GameFileError& Error);
  // As Read, through Files (a test's fake); a failing call of it fails the read as Unreadable (or
  // NoFile for an open that finds nothing), with the record untouched.
  bool Read(FileSystem& Files, const std::string& Path, GameFileError& Error);

  // Replaces the file at Path with the record so that a crash at any moment leaves the old file
  // or the new one whole, keeping the old file's access rights (core/files ReplaceWholeFile); an
  // empty ID gets a new identifier first. False, with the file left as it was, when Path is
  // empty, a text or task is longer than 65535 bytes in the code page, or the file cannot be
  // written (a folder at Path, a missing folder, a file the user may not write). True: Saved and
  // Path set. Text 0 and task 0 are written empty whatever the record holds there.
  bool Store(const std::string& Path);
  // As Store, through Files.
  bool Store(FileSystem& Files, const std::string& Path);

 private:
  // A file buffer up to this size is kept for the next Read.
  static constexpr size_t kKeptBufferBytes = size_t{64} << 10;

  void DecodeText(size_t index) const;
  void DecodeTexts() const;
  void DecodeTasks() const;
  // True while a text or task waits in storedFile_.
  bool Waiting() const;
  void ReleaseStoredFile() const;

  // Texts 0 to the upper index. Read decodes none of the texts or tasks: they stay as the file
  // stores them (the file's bytes and where each element begins) until first asked for, one by
  // one for the first kTextCount texts, all at once for the texts beyond them and for the tasks.
  // So a read costs the file's size and four bytes per element whatever the file claims, and the
  // library scan, which reads every game whole, decodes its subtitle and nothing else. A record
  // is therefore not for use from several threads at once, even through const members.
  mutable std::vector<std::string> texts_;
  float time5_ = 1.0f;
  std::string id_;
  std::string path_;
  std::string tempPath_;
  bool saved_ = true;
  // Tasks 0 to Count; while tasksStored_, only task 0.
  mutable std::vector<std::string> tasks_;
  mutable std::string storedFile_;     // the file's bytes while anything waits in it, else spare
  mutable GameFileArray storedTexts_;  // the file's texts array while a text waits
  mutable GameFileArray storedTasks_;  // the file's tasks array while tasksStored_
  mutable uint16_t textsWaiting_ = 0;  // bit i: text i (below kTextCount) waits in storedFile_
  mutable bool textsStored_ = false;   // the texts from kTextCount on wait in storedFile_
  mutable bool tasksStored_ = false;
};

}  // namespace zunta

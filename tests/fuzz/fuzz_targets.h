#pragma once

#include <string>
#include <string_view>

#include "core/store/lock_wait.h"

// The bodies of the fuzz targets. Each takes one input and a folder of its own (ending in '/')
// for the files it makes from it; it returns when the code under test behaved, and calls
// FuzzFailure (which aborts) when it broke a rule of its contract. The libFuzzer programs and the
// regression test run the same bodies.
namespace zunta::fuzz {

// The game file reader: the input as an index.vlk, read, and when it reads, stored and read
// again, twice, giving the same bytes.
void FuzzGameFile(std::string_view input, const std::string& folder);
// The players store on the input as vusers.ctr: Init, the readers, and changes on a file that
// reads; a file that does not read is never written.
void FuzzPlayersFile(std::string_view input, const std::string& folder);
// The results store on the input as vgames.ctr, likewise.
void FuzzResultsFile(std::string_view input, const std::string& folder);
// The settings file: the line rules on the input's bytes, and PIniFile on it as ZUNTA.ini.
void FuzzSettingsFile(std::string_view input, const std::string& folder);
// The journal: the input as the journal beside a sound results file and a sound players file
// (its first byte says whether its CRC-32 is made right first, so that fuzzing gets past it).
void FuzzStoreJournal(std::string_view input, const std::string& folder);

// Reports a broken rule and aborts, so that the fuzzer keeps the input.
[[noreturn]] void FuzzFailure(const char* target, const std::string& what);

// Empties `folder` (ending in '/') of everything an earlier input left there, journals set aside
// and temporary files included, so that every input meets the same folder: a run then passes or
// fails on an input the same way alone as after others.
void StartAfresh(const std::string& folder);

// How the bodies' stores wait for a file that is locked: briefly. A file this process has just
// closed can stay locked for a moment after the close while another program holds a reference to
// it (a process monitor that reads /proc/<pid>/fd does), so that a change that tries only once
// fails now and then for no fault of the stores; a lock that is really held is still reported,
// after two seconds, as error 8.
LockWait BriefLockWait();

// Writes `bytes` as the file `path`, replacing it.
void WriteWhole(const std::string& path, std::string_view bytes);
// The file's bytes; empty when it cannot be read.
std::string ReadWhole(const std::string& path);

}  // namespace zunta::fuzz

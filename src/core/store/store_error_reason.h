#pragma once

#include <string>

#include "core/store/store_error.h"

namespace zunta {

// Why a store call failed, in Russian words for the user: the catalogue's description and, where
// the underlying failure says more, what it means for the user ("Невозможно открыть файл данных:
// общий файл занят другим компьютером"). It never holds markup of its own; the file names in it
// come from the error and are shown as plain text.
std::string StoreErrorReason(const StoreError& error);

// True when the call gave up because another instance held the file longer than the wait.
bool HeldElsewhere(const StoreError& error);

}  // namespace zunta

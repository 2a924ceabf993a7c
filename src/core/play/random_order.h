#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace zunta {

// A random ordering of the numbers 1..Count, indexed 1..Count (element 0 exists and is 0; no
// elements but that one for Count <= 0). Each step draws one uniform number u in [0, 1) and walks
// over the positions still free to the one of rank floor(u × k), k being how many are still free:
// every ordering is equally likely. `processMessages`, when set, runs after every position the
// walk steps over, as the window's long waits do.
std::vector<int32_t> RandomOrder(int32_t Count, const std::function<double()>& uniform,
                                 const std::function<void()>& processMessages = {});

}  // namespace zunta

#pragma once

#include <algorithm>
#include <vector>

namespace blinkora::e2e {

// The middle of the values (the upper one of the two middles); 0 for none. Measures taken on a
// loaded machine have outliers that a mean would follow and the median does not.
inline double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace blinkora::e2e

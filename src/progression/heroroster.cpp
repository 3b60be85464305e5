#include "progression/heroroster.hpp"

#include <string_view>

#include "inventory/equipitem.hpp"
#include "progression/playerselector.hpp"

namespace heroroster {
namespace {
template <class Owner>
bool* Flag(int index) {
    bool* flags[kCount] = {&Owner::kaeln,   &Owner::qorviku, &Owner::grothan, &Owner::lissen,
                           &Owner::miravel, &Owner::corvan,  &Owner::duvarn,  &Owner::sundral};
    return flags[index];
}
}  // namespace

int IndexOf(const char* name) {
    for (int i = 0; i < kCount; ++i)
        if (std::string_view(kNames[i]) == name) return i;
    return -1;
}

int EquippedIndex() {
    for (int i = 0; i < kCount; ++i)
        if (*Flag<playerselector>(i)) return i;
    return -1;
}

void SetHeroFlags(int index) {
    for (int i = 0; i < kCount; ++i) {
        *Flag<playerselector>(i) = i == index;
        *Flag<equipitem>(i) = i == index;
    }
}

}  // namespace heroroster

#pragma once
// A request for the message box: body text, up to eight button captions and
// a click handler whose non-zero result keeps the box open.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace lingtai {

struct TipsBoxInfo {
    static constexpr int32_t btnSize = 8;

    std::string des;
    // An empty caption hides its button.
    std::array<std::string, btnSize> btnTitle{};
    // Called with the pressed button's index; null: every button closes the box.
    std::function<int32_t(int32_t)> onClickEvent;

    // Captions that show a button.
    int VisibleButtonCount() const;
};

}  // namespace lingtai

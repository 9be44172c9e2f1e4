/*
 * Keeps a slider and a text field showing the same count and sells that many of an item. Either
 * control ends in WriteCount and Refresh, which repaints price and title from the field; the
 * field, not the slider, is what GetCount reads. Buying checks the count and the total, takes the
 * jade, and only then calls the handler, so a refused purchase delivers nothing.
 */
#include "game/shell/ui/InputNumUI.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Node.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace lingtai {

void InputNumUI::Init() {
    BindDialog(kBuyPath, [this] { OnBuy(); }, [this] { OnCancel(); });
    numInput = Widget<eng::InputField>(kNumInputPath);
    numInput->onEndEdit.AddListener([this](const std::string&) { OnCountEdited(); });
    numSlider = Widget<eng::Slider>(kSliderPath);
    numSlider->onValueChanged.AddListener([this](float) { OnSliderChanged(); });
    Close();
}

void InputNumUI::Open() {
    BaseUI::Open();
    Refresh();
}

// Sets price, name and both controls before Open paints them. The slider is set without notifying,
// so its listener does not repaint in between.
void InputNumUI::OpenInputNum(int64_t unit, std::string_view name) {
    onBuyEvent = nullptr;
    unitPrice = unit;
    itemName = std::string(name);
    numSlider->SetValueWithoutNotify(1.f);
    numInput->SetText("1");
    Open();
}

int32_t InputNumUI::GetCount() const {
    const std::string& text = numInput->GetText();
    const char* first = text.data();
    const char* last = first + text.size();
    // std::from_chars accepts a minus sign but no plus, so a leading plus is skipped: "+5" reads
    // as 5.
    if (first != last && *first == '+') ++first;
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(first, last, v);
    if (ec == std::errc::result_out_of_range) {
        // A run of digits too long for any count: the sign says which end it is.
        return text.find('-') == 0 ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
    }
    // The whole text must be a number: an empty field and "12a" both give 0, which buying then
    // refuses.
    if (ec != std::errc() || end != last) return 0;
    // Limits to the 32-bit range before the cast; the narrower range of a purchase is applied by
    // the callers.
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

int32_t InputNumUI::ClampCount(int64_t v) {
    if (v < kMinCount) return kMinCount;
    if (v > kMaxCount) return kMaxCount;
    return static_cast<int32_t>(v);
}

// The built-in reports overflow instead of wrapping, so an enormous total cannot turn into a small
// or negative price.
std::optional<int64_t> InputNumUI::TotalPrice(int64_t unit, int32_t count) {
    int64_t total = 0;
    if (__builtin_mul_overflow(unit, static_cast<int64_t>(count), &total)) return std::nullopt;
    return total;
}

void InputNumUI::WriteCount(int32_t count) {
    numInput->SetText(std::to_string(count));
}

void InputNumUI::OnSliderChanged() {
    const float v = std::trunc(numSlider->Value());
    // The fraction is dropped first, so 7.9 counts as 7. The negated comparison also sends a NaN
    // to the minimum, keeping it away from the integer cast.
    const int32_t count = !(v >= static_cast<float>(kMinCount)) ? kMinCount
                          : v > static_cast<float>(kMaxCount)   ? kMaxCount
                                                                : static_cast<int32_t>(v);
    WriteCount(count);
    Refresh();
}

void InputNumUI::OnCountEdited() {
    // The slider reports only a change of its value, so the field is written
    // back here too: the count stays within 1..9999 whatever was typed.
    const int32_t count = ClampCount(GetCount());
    // A changed value triggers OnSliderChanged, which writes the field and repaints too; that
    // handler never sets the slider, so the two cannot call each other endlessly.
    numSlider->SetValue(static_cast<float>(count));
    WriteCount(count);
    Refresh();
}

void InputNumUI::OnBuy() {
    PlaySound(SoundId::btn);
    auto* gm = GameManager::Instance();
    if (gm && gm->CheckPlayerDead(true)) return;
    if (onBuyEvent) {
        const int32_t count = GetCount();
        // The field is read as it stands, possibly before an edit has ended, so an out-of-range
        // count is refused here, not silently corrected to an amount the player did not enter.
        if (count < kMinCount || count > kMaxCount) return;
        const std::optional<int64_t> total = TotalPrice(unitPrice, count);
        // Nothing is charged for a total that overflowed or is below 1; the dialog stays open.
        if (!total || *total < 1) return;
        if (!PayJade(BigNum::FromLong(*total))) return;
        // The handler may open the dialog again; keep this one alive.
        auto handler = onBuyEvent;
        handler(count);
        Notice(TextTable::Format(Txt::BuyDone, itemName, count));
    }
    Close();
}

void InputNumUI::OnCancel() {
    PlaySound(SoundId::back);
    Close();
}

void InputNumUI::Refresh() {
    const BigNum money = ShowJade();
    const std::string& currency = TextTable::GetCurrencyName(CurrencyType::xianyu);
    const int32_t count = GetCount();
    const std::optional<int64_t> total = TotalPrice(unitPrice, count);
    // A total beyond 64 bits is shown in full and cannot be paid.
    const BigNum shown = total ? BigNum::FromLong(*total)
                               : BigNum::Multiply(BigNum::FromLong(unitPrice), BigNum::FromInt(count));
    // The price is marked affordable only if the total fits in 64 bits and the jade covers it: 3
    // items at 30 need at least 90.
    ShowPrice(TextTable::FormatWith(TextTable::GetLabelFormat(), currency,
                                    total ? Util::FormatLongText(*total) : Util::FormatBigNumText(shown)),
              total && !(money < shown));
    titleText->SetText(TextTable::Format(Txt::BuyTitle, itemName, count));
}

}  // namespace lingtai

/*
 * Shows a damage amount as text that drifts upward and fades out. Spawn creates the text with this
 * script attached, and OnUpdate then moves and fades it until it is retired. The script keeps no
 * timer: the alpha of the text's colour is the only record of how far the fade has come.
 */
#include "ui/DamageIndicator.h"

#include "levelgen/Play.h"
#include "ui/Layers.h"
#include "ui/Tags.h"
#include "utils/NumberFormat.h"

#include "quorl/GameObject.h"
#include "quorl/Text.h"
#include "quorl/Time.h"

#include <memory>
#include <vector>

namespace {

constexpr double WIDTH = 200.0;
constexpr double HEIGHT = 200.0;
constexpr int FONT_SIZE = 35;
constexpr double RISE_ABOVE = 20.0;
constexpr double FADE_PER_SECOND = 1.5;
constexpr double RISE_PER_SECOND = 50.0;
constexpr double GONE_BELOW = 0.01;

} // namespace

std::string DamageIndicator::Format(double amount) { return utils::FixedDecimals(amount, 1); }

quorl::Color DamageIndicator::ColorFor(const std::string& tag) {
    using namespace ui::tags;
    if (tag == Player || tag == PlayerAttack) {
        return quorl::Color::_red;
    }
    if (tag == Enemy || tag == EnemyAttack) {
        return quorl::Color::_cyan;
    }
    return quorl::Color::_yellow;
}

// The position marks the middle of the box's upper edge before the lift: (300, 200) puts the box's
// corner at (200, 180), half its width to the left and 20 up.
void DamageIndicator::Spawn(quorl::Point position, double amount, const std::string& tag) {
    const std::vector<std::shared_ptr<quorl::Component>> components{std::make_shared<DamageIndicator>()};
    const auto number = quorl::GameObject::CreateGlobalWithComponents<quorl::Text>(
        "damageIndicator", ui::tags::UI, static_cast<int>(ui::Layers::UI), WIDTH, HEIGHT, Format(amount),
        "assets/font/dungeonfont.ttf", FONT_SIZE, quorl::Alignment::center, ColorFor(tag), components);
    if (!number) {
        return;
    }
    // Centred over the character, the box starting a little above it.
    number->Transform().position = {position.x - 0.5 * WIDTH, position.y - RISE_ABOVE};
}

void DamageIndicator::OnUpdate() {
    const auto number = std::dynamic_pointer_cast<quorl::Text>(GameObject().lock());
    if (!number) {
        return;
    }
    const double seconds = quorl::Time::ScaledDeltaTime();
    const quorl::Color color = number->TextColor();
    // From an alpha of 1 the fade takes about 0.66 seconds of scaled time, in which the number
    // climbs about 33 pixels.
    const double alpha = color.A() - FADE_PER_SECOND * seconds;
    // Checked before the colour is written, so a long frame that would push alpha below zero
    // retires the number instead.
    if (alpha > GONE_BELOW) {
        number->TextColor(quorl::Color(color.R(), color.G(), color.B(), alpha));
        number->Transform().position.y -= RISE_PER_SECOND * seconds;
        return;
    }
    levelgen::Retire(number);
}

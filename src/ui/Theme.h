#pragma once

#include "quorl/Collider.h"

#include <istream>
#include <memory>
#include <string>

// Asset look-ups in the current theme, and the collider description files.
//
// A collider description file holds one record of tokens separated by ';', line breaks or tabs
// (not spaces): a circle is "shape;radius;trigger;offsetX;offsetY;feedback" with any shape token
// but "box", a box is "box;width;height;trigger;offsetX;offsetY;feedback". A flag is true only
// when it reads exactly "true"; a number is its token's leading decimal number.
namespace ui::theme {

// One record as read, every field still text; fields the file does not supply stay empty.
struct ThemeColliderData {
    std::string type;
    std::string isTrigger;
    std::string givesFeedback;
    std::string offsetX;
    std::string offsetY;
    std::string radius;
    std::string width;
    std::string height;
};

// A collider file's record as read, and why it could not be read (empty when it could).
struct ThemeColliderRecord {
    ThemeColliderData data;
    std::string unread;
};

// "assets/sprites/<current theme>/<relativePath>" when that file exists, otherwise the same path
// in "default", unchecked.
std::string ThemedPath(const std::string& relativePath);
// The same look-up, under the name used for pictures.
std::string ThemedSprite(const std::string& relativePath);
// A box or circle collider, owned by no object yet, from the themed description file. Only a regular
// file is read, and only its first few kilobytes; sizes must lie within 0.1 to 4096 pixels and
// offsets within 4096 pixels either way. A missing, broken or unfit file logs an error naming it and
// gives an empty circle: radius 0, no trigger, no offset, no feedback.
std::shared_ptr<quorl::Collider> ThemedCollider(const std::string& relativePath);

// Reads one record; installs the semicolon classification on the stream first.
std::istream& operator>>(std::istream& stream, ThemeColliderData& data);

} // namespace ui::theme

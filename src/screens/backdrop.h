#pragma once

#include <optional>

#include "platform/object.h"

namespace payline {

// A screen's background picture, behind everything and never touched.
class Backdrop final : public platform::Object {
public:
    explicit Backdrop(const char* picture_name) {
        picture = picture_name;
        depth = -1000;
    }
    std::optional<platform::Rect> bounds() const override { return std::nullopt; }
};

}  // namespace payline

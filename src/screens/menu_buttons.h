#pragma once

#include <string>

#include "shared/game.h"

namespace payline {

// JOB, DDBP, TDBP: choose the variant and open the table.
class VariantButton final : public Actor {
public:
    VariantButton(int pokertype, std::string title) : pokertype_(pokertype), title_(std::move(title)) {}
    void on_press() override;

private:
    int pokertype_;
    std::string title_;
};

// De1 .. De100: choose and save the coin value; the chosen one is lit.
class DenominationButton final : public Actor {
public:
    explicit DenominationButton(int cents) : cents_(cents) {}
    void on_step() override;
    void on_press() override;

private:
    int cents_;
};

}  // namespace payline

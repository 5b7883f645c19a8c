/*
 * Keeps picture definitions by name; adding a name again replaces its definition.
 */
#include "platform/pictures.h"

namespace platform {

void PictureCatalog::add(PictureDef def) {
    // Copied first, because `def` is moved from below.
    std::string name = def.name;
    pictures_.insert_or_assign(std::move(name), std::move(def));
}

const PictureDef* PictureCatalog::find(const std::string& name) const {
    auto it = pictures_.find(name);
    return it == pictures_.end() ? nullptr : &it->second;
}

}  // namespace platform

// Digest layer of the save loader: the tail split, XML parse, root and digest
// checks over an untrusted (plain) save text.
#include "game/state/GlobalData.h"
#include "game/state/SecurityUtil.h"
#include "game/state/SlotFile.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using lingtai::SecurityUtil;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (const char* tag : {lingtai::SlotFile::kTag, lingtai::GlobalData::kTag}) {
        pugi::xml_document doc;
        pugi::xml_node root;
        const int r = SecurityUtil::OpenSaveText(input, SecurityUtil::Keys().slotKey, tag, doc, root);
        if (r != 0 && r != -1 && r != -2) __builtin_trap();
        // Only a text whose body matches its digest opens.
        if (r == 0 && (size < static_cast<size_t>(SecurityUtil::kDigestTailLength) || !root ||
                       SecurityUtil::Md5Hex(input.substr(0, size - SecurityUtil::kDigestTailLength)) !=
                           root.last_child().attribute(SecurityUtil::kDigestAttr).value()))
            __builtin_trap();
    }
    return 0;
}

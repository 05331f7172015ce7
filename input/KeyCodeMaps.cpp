#include "KeyCodeMaps.h"
#include "KeyCodeRows.h"

namespace korva::input {

std::size_t ScanToVkTable::size() const
{
    std::size_t n = 0;
    for (auto v : vk)
        n += v != 0;
    return n;
}

std::size_t VkToUsageTable::size() const
{
    std::size_t n = 0;
    for (auto u : usage)
        n += u != 0;
    return n;
}

void fillScanToVk(ScanToVkTable &table)
{
    table.clear();
    for (const auto &row : kScanToVkRows)
        table.insert(row.key, row.vk);
}

void fillVkToUsage(VkToUsageTable &table)
{
    table.clear();
    for (const auto &row : kVkToUsageRows)
        table.insert(row.vk, row.usage);
}

} // namespace korva::input

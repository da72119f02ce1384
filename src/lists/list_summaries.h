#pragma once
// The summary tables that end the master list and the new-files list: one
// row per area of the level (the new-files list: per such area with new
// files), the totals, and the closing box.
#include <string>
#include <vector>

#include "fileareas/area_table.h"
#include "lists/list_figures.h"

namespace kt {

struct ListedArea {
  const FileArea* area = nullptr;
  ListFigures figures;  // zero for an area whose list is missing
};

// `areas` holds the areas of the level, in table order.
std::string masterSummary(const std::vector<ListedArea>& areas, const ListFigures& total);
std::string newFilesSummary(const std::vector<ListedArea>& areas, const ListFigures& total);

}  // namespace kt

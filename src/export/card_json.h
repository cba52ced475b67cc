#pragma once
// The card as JSON in UTF-8: employee, department, the period's date, the
// days with the fields of the CSV, and the totals.

#include <string>

#include "export/card_data.h"

namespace card_export {

std::string CardJson(const CardData& card);

}  // namespace card_export

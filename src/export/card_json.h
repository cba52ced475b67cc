#pragma once
// The card as JSON in UTF-8: the format's name and version, employee,
// department, the period's dates, the days with the fields of the CSV and
// each amount in minutes too, and the totals.

#include <string>

#include "export/card_data.h"

namespace card_export {

std::string CardJson(const CardData& card);

}  // namespace card_export

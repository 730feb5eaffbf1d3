/*
 * Supplies the text that HUDStat writes into its row.
 */
#include "ui/HUDStat.h"

#include "utils/NumberFormat.h"

std::string FormatStatValue(double value) { return utils::SignificantDigits(value, 3); }

#pragma once
// Amount columns of the data grids: shown with FormatAmount, typed text read with StrToAmount, footer
// sums read back as TAmount.

#include <QString>
#include <QVariant>
#include <functional>

#include "core/values/amount.h"

namespace zel {

class DatasetTableModel;

std::function<QString(const QVariant &)> AmountCellFormat(int aDecimals, bool aBlankWhenZero = false);
// Text that is no amount (letters, two periods) gives an invalid value, which the grid refuses; an
// amount past the largest raises AmountOverflow, whose text the grid shows.
std::function<QVariant(const QString &)> AmountCellParse();
// AmountOverflow when the sum is past the largest amount.
TAmount FooterAmount(const DatasetTableModel &aModel, int aColumn);

}  // namespace zel

#pragma once
// Conditional choice: aIfTrue when aCondition holds, else aIfFalse. Both arguments are evaluated.

#include <QString>
#include <QVariant>

namespace zel {

inline int ChooseIfInt(bool aCondition, int aIfTrue, int aIfFalse) { return aCondition ? aIfTrue : aIfFalse; }
inline QString ChooseIfStr(bool aCondition, const QString &aIfTrue, const QString &aIfFalse) {
    return aCondition ? aIfTrue : aIfFalse;
}
inline QVariant ChooseIfVariant(bool aCondition, const QVariant &aIfTrue, const QVariant &aIfFalse) {
    return aCondition ? aIfTrue : aIfFalse;
}
inline double ChooseIfFloat(bool aCondition, double aIfTrue, double aIfFalse) { return aCondition ? aIfTrue : aIfFalse; }

}  // namespace zel

#include "statements/screens/counterpart_page.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <stdexcept>

#include "core/values/messages.h"

namespace zel {

namespace {

using K = TTasarihLocationType;

// Every item but the last followed by a tab.
QStringList Tabbed(QStringList aItems) {
    for (qsizetype i = 0; i + 1 < aItems.size(); ++i) aItems[i] += QChar(9);
    return aItems;
}

QString CellOf(int aStatement, int aField, const QString &aColumn) {
    return QStringLiteral("CH%1_%2_%3").arg(aStatement).arg(aField).arg(aColumn);
}

// A row of the page: one cell a column.
template <typename Make>
void Fields(ScreenDeclaration &d, const QString &aLine, const QString &aCaption, Make aMake) {
    ScreenItem &row = d.Row(aLine, aCaption);
    for (int k = 1; k <= 3; ++k) row.Add(aMake(k));
}

}  // namespace

const QStringList &CounterpartCodes() {
    static const QStringList items = {
        QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
        QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10")};
    return items;
}

const QStringList &CounterpartLegalForms() {
    static const QStringList items = {
        QStringLiteral("مهن"),         QStringLiteral("مؤسسة فردية"),    QStringLiteral("تضامن"),
        QStringLiteral("توصية بسيطة"), QStringLiteral("محدودة المسؤولية"), QStringLiteral("توصية بالأسهم"),
        QStringLiteral("شركة مساهمة"), QStringLiteral("هولدنغ"),          QStringLiteral("أوف شور"),
        QStringLiteral("غير")};
    return items;
}

const QStringList &CounterpartGovernorates() {
    static const QStringList items = Tabbed({QStringLiteral("بيروت"), QStringLiteral("جبل لبنان"), QStringLiteral("الشمال"),
                                             QStringLiteral("الجنوب"), QStringLiteral("البقاع"), QStringLiteral("النبطية"),
                                             QStringLiteral("عكار"), QStringLiteral("بعلبك الهرمل")});
    return items;
}

const QStringList &CounterpartDistricts() {
    static const QStringList items = Tabbed(
        {QStringLiteral("بيروت"),   QStringLiteral("بعبدا"),        QStringLiteral("المتن"),    QStringLiteral("الشوف"),
         QStringLiteral("عاليه"),   QStringLiteral("كسروان"),       QStringLiteral("جبيل"),     QStringLiteral("طرابلس"),
         QStringLiteral("الكورة"),  QStringLiteral("زغرتا"),        QStringLiteral("البترون"),  QStringLiteral("عكار"),
         QStringLiteral("بشري"),    QStringLiteral("صيدا"),         QStringLiteral("صور"),      QStringLiteral("جزين"),
         QStringLiteral("زحلة"),    QStringLiteral("البقاع الغربي"), QStringLiteral("بعلبك"),    QStringLiteral("الهرمل"),
         QStringLiteral("راشيا"),   QStringLiteral("النبطية"),      QStringLiteral("بنت جبيل"), QStringLiteral("مرجعيون"),
         QStringLiteral("حاصبيا")});
    return items;
}

void CounterpartCombo::SetIndex(int aIndex) {
    Index = aIndex >= 0 && aIndex < Items.size() ? aIndex : -1;
    EditText = Index >= 0 ? Items.at(Index) : QString();
}

QString CounterpartPage::LegalFormCombo(int aColumn) {
    return aColumn == 1 ? QStringLiteral("CmbChakl") : QStringLiteral("CmbChakl%1").arg(aColumn);
}

QString CounterpartPage::CodeCombo(int aColumn) {
    return aColumn == 1 ? QStringLiteral("CmbRamez") : QStringLiteral("CmbRamez%1").arg(aColumn);
}

CounterpartPage::CounterpartPage(int aStatement, bool aHolding) : m_statement(aStatement), m_holding(aHolding) {
    const bool editable = aStatement == 43;
    const auto add = [&](const QString &aName, int aField, int aColumn, const QStringList &aItems) {
        m_combos[aName] = {aName, Code(aField, aColumn), aItems, editable, -1, QString()};
    };
    for (int k = 1; k <= 3; ++k) {
        add(CodeCombo(k), 6, k, CounterpartCodes());
        add(LegalFormCombo(k), 7, k, CounterpartLegalForms());
        add(GovernorateCombo(k), 8, k, CounterpartGovernorates());
        add(DistrictCombo(k), 9, k, CounterpartDistricts());
    }
}

QString CounterpartPage::Code(int aField, int aColumn) const { return CellOf(m_statement, aField, QString::number(aColumn)); }

CounterpartCombo &CounterpartPage::Combo(const QString &aName) {
    const auto it = m_combos.find(aName);
    if (it == m_combos.end()) throw std::out_of_range("no combo " + aName.toStdString());
    return it->second;
}

void CounterpartPage::Declare(ScreenDeclaration &d, int aStatement, bool aHolding) {
    const bool s43 = aStatement == 43;
    const QString S = QString::number(aStatement);
    const auto code = [&](int aField, int aColumn) { return CellOf(aStatement, aField, QString::number(aColumn)); };
    const auto text = [&](int aField) {
        return [&, aField](int k) { return Cell(code(aField, k)).Kind(K::tshIdentif); };
    };

    // A row of boxes a kind, one box a column; statement 43 captions them by the row's label only.
    const QString second = s43 ? QStringLiteral("تملك") : QStringLiteral("تفرغ");
    for (int kind = 0; kind < 2; ++kind) {
        const QString caption = kind == 0 ? QStringLiteral("خلو") : second;
        ScreenItem &row = d.CheckBoxRow(QString(), s43 ? caption : QString());
        for (int k = 1; k <= 3; ++k) {
            const QString box = QStringLiteral("Ch%1_1_%2").arg(S).arg(2 * k - 1 + kind);
            row.AddBox(box, box, s43 ? QString() : caption);
        }
    }
    Fields(d, QString(), s43 ? QStringLiteral("اسم المتفرغ") : QStringLiteral("اسم المستفيد"), text(2));
    Fields(d, QString(), QStringLiteral("رقم التسجيل (لدى وزارة المالية)"), [&](int k) {
        CellDeclaration cell = Cell(code(18, k)).Kind(K::tshIdentif);
        if (!aHolding) cell.Filter(s43 ? &CounterpartPage::CH43_18_3KeyPress : &CounterpartPage::CH44_18_3KeyPress);
        return cell;
    });
    Fields(d, QString(), QStringLiteral("عدد الأسهم / الحصص"),
           [&](int k) { return Cell(code(3, k)).Kind(K::tshAmount).MaxLen(7).Recalc(); });
    d.Row(QString(), QString()).Add(Cell(QStringLiteral("CH%1_SUM2").arg(S)).Kind(K::tshAmount));
    Fields(d, QString(), QStringLiteral("التاريخ"), [&](int k) { return Cell(code(4, k)).Kind(K::tshDate); });
    Fields(d, QStringLiteral("200 - 220"), QStringLiteral("المبلغ المدفوع"),
           [&](int k) { return Cell(code(5, k)).Kind(K::tshAmount).Recalc(); });
    d.Row(QStringLiteral("300"), QStringLiteral("المجموع")).Add(Display(QStringLiteral("Sum")));
    Fields(d, QString(), s43 ? QStringLiteral("الشكل القانوني للمتفرغ") : QStringLiteral("الشكل القانوني للمؤسسة"), [&](int k) {
        return Cell(code(7, k)).Kind(K::tshIdentif).Hidden().WithCombo(LegalFormCombo(k), CounterpartLegalForms(), s43);
    });
    Fields(d, QString(), QStringLiteral("الرمز"), [&](int k) {
        return Cell(code(6, k)).Kind(K::tshIdentif).Hidden().WithCombo(CodeCombo(k), CounterpartCodes(), s43);
    });
    Fields(d, QString(), QStringLiteral("محافظة"), [&](int k) {
        return Cell(code(8, k)).Kind(K::tshIdentif).WithCombo(GovernorateCombo(k), CounterpartGovernorates(), s43);
    });
    Fields(d, QString(), QStringLiteral("قضاء"), [&](int k) {
        return Cell(code(9, k)).Kind(K::tshIdentif).WithCombo(DistrictCombo(k), CounterpartDistricts(), s43);
    });
    const char *address[] = {"منطقة - بلدة", "الحـي", "الشـارع", "المبنـى", "الطابـق"};
    for (int field = 10; field <= 14; ++field) Fields(d, QString(), QString::fromUtf8(address[field - 10]), text(field));
    Fields(d, QString(), QStringLiteral("فاكـس"),
           [&](int k) { return Cell(code(15, k)).Kind(K::tshIdentif).Masked(QStringLiteral("!99 999999;1;")).MaxLen(9); });
    Fields(d, QString(), QStringLiteral("هاتف"),
           [&](int k) { return Cell(code(16, k)).Kind(K::tshIdentif).Masked(QStringLiteral("!99 999999")).MaxLen(9); });
    Fields(d, QString(), QString(), [&](int k) {
        return Cell(CellOf(aStatement, 16, QStringLiteral("%1%2").arg(k).arg(2)))
            .Kind(K::tshIdentif)
            .Masked(QStringLiteral("!99 999999"))
            .MaxLen(9);
    });
    Fields(d, QString(), QStringLiteral("صندوق البريد"), text(17));
}

void CounterpartPage::SumUpdate(ScreenCells &c, int aStatement) {
    const QString S = QString::number(aStatement);
    c.SetWhole(QStringLiteral("Sum"), c.Sum(QStringLiteral("CH") + S + QStringLiteral("_5_%1"), 1, 3));
    c.SetWhole(QStringLiteral("CH%1_SUM2").arg(S), c.Sum(QStringLiteral("CH") + S + QStringLiteral("_3_%1"), 1, 3));
}

void CounterpartPage::Restore(const ScreenCells &c) {
    for (auto &[name, combo] : m_combos) combo.SetIndex(int(combo.Items.indexOf(c[combo.CellCode].Text())));
}

void CounterpartPage::Pick(ScreenCells &c, const QString &aCombo, int aIndex) {
    CounterpartCombo &combo = Combo(aCombo);
    combo.SetIndex(aIndex);
    for (int k = 1; k <= 3; ++k) {
        if (aCombo == GovernorateCombo(k)) return GovernorateChange(c);
        if (aCombo == DistrictCombo(k)) return DistrictChange(c);
        if (aCombo == LegalFormCombo(k)) return LegalFormChange(c, k);
        if (aCombo == CodeCombo(k)) return CodeChange(c, k);
    }
}

void CounterpartPage::Type(ScreenCells &c, const QString &aCombo, const QString &aText) {
    CounterpartCombo &combo = Combo(aCombo);
    if (!combo.Editable) return;
    // A typed text is the item it equals, or no item.
    combo.Index = int(combo.Items.indexOf(aText));
    combo.EditText = aText;
    for (int k = 1; k <= 3; ++k) {
        if (aCombo == GovernorateCombo(k)) return GovernorateChange(c);
        if (aCombo == DistrictCombo(k)) return DistrictChange(c);
        if (aCombo == LegalFormCombo(k)) return LegalFormChange(c, k);
        if (aCombo == CodeCombo(k)) return CodeChange(c, k);
    }
}

void CounterpartPage::GovernorateChange(ScreenCells &c) {
    for (int k = 1; k <= 3; ++k) c[Code(8, k)].SetIdentifValue(Combo(GovernorateCombo(k)).Text());
}

void CounterpartPage::DistrictChange(ScreenCells &c) {
    for (int k = 1; k <= 3; ++k) c[Code(9, k)].SetIdentifValue(Combo(DistrictCombo(k)).Text());
}

void CounterpartPage::LegalFormChange(ScreenCells &c, int aColumn) {
    CounterpartCombo &form = Combo(LegalFormCombo(aColumn));
    CounterpartCombo &code = Combo(CodeCombo(aColumn));
    if (code.Index < 0) code.SetIndex(0);
    code.SetIndex(form.Index);
    c[Code(7, aColumn)].SetIdentifValue(form.Text());
    c[Code(6, aColumn)].SetIdentifValue(code.Text());
}

void CounterpartPage::CodeChange(ScreenCells &c, int aColumn) {
    CounterpartCombo &form = Combo(LegalFormCombo(aColumn));
    CounterpartCombo &code = Combo(CodeCombo(aColumn));
    if (form.Index < 0) form.SetIndex(0);
    form.SetIndex(code.Index);
    c[Code(6, aColumn)].SetIdentifValue(code.Text());
    c[Code(7, aColumn)].SetIdentifValue(form.Text());
}

// ---- the window ----

CounterpartScreen::CounterpartScreen(ScreenDeclaration aDeclaration, int aStatement, bool aHolding,
                                     const CellContext &aContext, QWidget *aParent)
    : StatementScreen(std::move(aDeclaration), aContext, aParent), m_page(aStatement, aHolding) {
    for (const auto &[name, state] : m_page.Combos()) {
        QComboBox *box = ComboBoxNamed(name);
        if (!box) continue;
        const QString comboName = name;
        connect(box, &QComboBox::activated, this, [this, comboName](int aIndex) {
            if (m_showing) return;
            try {
                m_page.Pick(Cells(), comboName, aIndex);
            } catch (const std::exception &error) {
                ShowAppFailure(error);
            }
            ShowCombos();
        });
        if (!box->isEditable()) continue;
        const bool typed = name.startsWith(QLatin1String("Cmb"));
        if (typed) {
            connect(box->lineEdit(), &QLineEdit::textEdited, this, [this, comboName](const QString &aText) {
                if (m_showing) return;
                try {
                    m_page.Type(Cells(), comboName, aText);
                } catch (const std::exception &error) {
                    ShowAppFailure(error);
                }
                ShowCombos();
            });
        } else {
            // Mouhafaza3KeyPress: the governorate and district combos of statement 43 take no key.
            box->installEventFilter(this);
            box->lineEdit()->installEventFilter(this);
        }
    }
}

bool CounterpartScreen::eventFilter(QObject *aWatched, QEvent *aEvent) {
    if (aEvent->type() == QEvent::KeyPress || aEvent->type() == QEvent::ShortcutOverride) {
        // Every character key; the arrows still move through the list.
        auto *key = static_cast<QKeyEvent *>(aEvent);
        if (aEvent->type() == QEvent::KeyPress && !key->text().isEmpty()) return true;
    }
    return StatementScreen::eventFilter(aWatched, aEvent);
}

void CounterpartScreen::SetCombos() {
    m_page.Restore(Cells());
    ShowCombos();
}

void CounterpartScreen::ShowCombos() {
    m_showing = true;
    for (const auto &[name, state] : m_page.Combos()) {
        QComboBox *box = ComboBoxNamed(name);
        if (!box) continue;
        const QSignalBlocker block(box);
        box->setCurrentIndex(state.Index);
        if (box->isEditable() && box->currentText() != state.Text()) box->setEditText(state.Text());
    }
    m_showing = false;
}

}  // namespace zel

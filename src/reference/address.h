#pragma once
// The two addresses of the company form; each has its own governorate, district, region and
// cadastral-area combos.

namespace zel {

enum class Address {
    HeadOffice,    // "عنوان المركز الرئيسي"
    Notification,  // "محل الاقامة المختار للتبليغ"
};

}  // namespace zel

// The page units that have a writer, one ZEL_PAGE_WRITER(<page code after "SH">) each, in the
// order of the pages in the template. A page unit replaces its comment line by its entry; the blank
// lines keep the entries of different units apart.
// No include guard: included once per use, with ZEL_PAGE_WRITER defined by the includer.

ZEL_PAGE_WRITER(1P1)

ZEL_PAGE_WRITER(1P3)

ZEL_PAGE_WRITER(1P2)

ZEL_PAGE_WRITER(11P1)

ZEL_PAGE_WRITER(11P2)

ZEL_PAGE_WRITER(12P1)

ZEL_PAGE_WRITER(12P2)

ZEL_PAGE_WRITER(13)

ZEL_PAGE_WRITER(14)

ZEL_PAGE_WRITER(15P1)

ZEL_PAGE_WRITER(15P2)

ZEL_PAGE_WRITER(15P3)

ZEL_PAGE_WRITER(15P4)

ZEL_PAGE_WRITER(15P5)

ZEL_PAGE_WRITER(15P6)

ZEL_PAGE_WRITER(15P7)

ZEL_PAGE_WRITER(15P8)

ZEL_PAGE_WRITER(16P1)

ZEL_PAGE_WRITER(16P2)

// SH18P1

// SH18P2

// SH20P1

// SH20P2

ZEL_PAGE_WRITER(21)

ZEL_PAGE_WRITER(22)

// SH23P1

ZEL_PAGE_WRITER(23P2)

// SH25

// SH26

ZEL_PAGE_WRITER(29)

ZEL_PAGE_WRITER(30)

ZEL_PAGE_WRITER(31)

// SH32

// SH33

// SH34

// SH35

// SH38

// SH39

ZEL_PAGE_WRITER(41)

// SH42

// SH43

// SH44

// SH50

// SH51

// SH52

// SH53

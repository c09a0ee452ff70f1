// What only the whole program shows: its libraries linked together. Two classes of one name in two
// libraries share one destructor there, and building the declaration's page writers then broke the
// stack.
#include <gtest/gtest.h>

#include "declaration/pages/page_writer.h"

namespace zel {
namespace {

TEST(ProgramLinkage, DeclarationPageWritersBuildBesideTheTrialBalanceTab) {
    EXPECT_FALSE(DeclarationPageWriters().empty());
    const PageWriter *writer = FindPageWriter(QStringLiteral("SH15P1"));
    ASSERT_TRUE(writer);
    EXPECT_EQ(writer->Name, QStringLiteral("ExportSh15P1"));
}

}  // namespace
}  // namespace zel

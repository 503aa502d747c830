/*
 * Tests how scalar matrices pass through archives: the stored bytes, the refusal of bad input, the
 * round trip of empty shapes, and the run-time class records under which each element type is
 * created by name. Stored turns a matrix into bytes and LoadCause loads bytes back, returning the
 * archive exception cause, with 0 for a load that succeeded. A refused load must leave the target
 * as it was. The long element types are stored under class names of their own, while their element
 * bytes match the int types of the same width.
 */
#include "matrix/CSgScalarMatrix.h"
#include "containers/tests/ArchiveTestSupport.h"
#include "matrix/tests/MatrixTestSupport.h"
#include "platform/afx/MemFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace SG;
using Bytes = std::vector<BYTE>;

// Joins byte blocks so a header made by Words can be followed by a short run of raw element bytes.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(MatrixArchive, StoredLayout) {
  CSgScalarMatrix<double> empty;
  // The header follows the order the empty-shape test spells out with Words: schema, element size,
  // rows, columns, with the elements after it.
  EXPECT_EQ(Stored(empty), (Bytes{0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  const short values[] = {1, -1};
  CSgScalarMatrix<short> row(1, 2, values);
  EXPECT_EQ(Stored(row), (Bytes{0, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0xFF, 0xFF}));
  CSgScalarMatrix<short> back;
  EXPECT_EQ(LoadCause(back, Stored(row)), 0);
  EXPECT_EQ(back.GetCols(), 2u);
  EXPECT_EQ(back.GetData()[1], -1);
}

// Every refused load leaves the target's shape and elements as they were.
TEST(MatrixArchive, RefusalsLeaveTheMatrix) {
  CSgScalarMatrix<double> d(1, 1);
  // 65536 * 16384 = 2^30 floats make 2^32 bytes, one past 32 bits, so that shape is refused as
  // generic; with 16383 columns the byte size fits and the load runs out of data instead. The
  // stored double matrix has a valid shape, yet the float target refuses it as badClass.
  const struct {
    const char* name;
    Bytes bytes;
    int cause;
  } rows[] = {
      {"version 1", Bytes{1, 0, 0, 0}, CArchiveException::badSchema},
      {"double elements", Stored(d), CArchiveException::badClass},
      {"truncated elements", Words({0, 4, 2, 2}) + Bytes{1, 2}, CArchiveException::endOfFile},
      {"truncated shape", Words({0, 4, 2}), CArchiveException::endOfFile},
      // 65536 x 16383 floats fit 32 bits but not in what follows: refused at
      // the real end of the data, never allocated up front.
      {"counts beyond the data", Words({0, 4, 65536, 16383, 7}), CArchiveException::endOfFile},
      {"count overflows", Words({0, 4, 0xFFFFFFFF, 0xFFFFFFFF}),
       CArchiveException::genericException},
      {"byte size overflows", Words({0, 4, 65536, 16384}), CArchiveException::genericException},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh 1x2 matrix of 2s is the target each time, so any partial load would show in its
    // shape or elements.
    CSgScalarMatrix<float> kept(1, 2, 2.0f);
    EXPECT_EQ(LoadCause(kept, row.bytes), row.cause);
    EXPECT_EQ(kept.GetRows(), 1u);
    EXPECT_EQ(kept.GetCols(), 2u);
    EXPECT_EQ(kept.GetData()[0], 2.0f);
    EXPECT_EQ(kept.GetData()[1], 2.0f);
  }
}

// Empty shapes with a length in one direction are legal sizes: what storing
// writes, loading takes back, shape and all, for every element type.
template <class T>
class EmptyShapeArchive : public ::testing::Test {};
TYPED_TEST_SUITE(EmptyShapeArchive, test::ElementTypes);

// Shapes with one zero side, up to 0xFFFFFFFF on the other, have a count and byte size of 0 and a
// null data pointer, yet keep both sides through storing and loading.
TYPED_TEST(EmptyShapeArchive, LoadsWhatItStores) {
  const DWORD size = sizeof(TypeParam);
  const struct {
    unsigned int rows, cols;
  } shapes[] = {{0, 4}, {3, 0}, {0, 0xFFFFFFFF}, {0xFFFFFFFF, 0}};
  for (const auto& shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.rows) + " x " + std::to_string(shape.cols));
    CSgScalarMatrix<TypeParam> empty;
    empty.SetSize(shape.rows, shape.cols, FALSE);
    const Bytes bytes = Stored(empty);
    EXPECT_EQ(bytes, Words({0, size, shape.rows, shape.cols}));
    // back starts as 2x2 of 1s, so the load must drop the existing elements, not just set the
    // shape.
    CSgScalarMatrix<TypeParam> back(2, 2, TypeParam(1));
    ASSERT_EQ(LoadCause(back, bytes), 0);
    EXPECT_EQ(back.GetRows(), shape.rows);
    EXPECT_EQ(back.GetCols(), shape.cols);
    EXPECT_EQ(back.GetCount(), 0u);
    EXPECT_EQ(back.GetByteSize(), 0u);
    EXPECT_EQ(back.GetData(), nullptr);
    EXPECT_EQ(Stored(back), bytes);
    CSgScalarMatrix<TypeParam> exchanged(1, 1);  // and through a VARIANT, shape and all
    exchanged.AssignVariant(CSgVariant(back));
    EXPECT_EQ(exchanged.GetRows(), shape.rows);
    EXPECT_EQ(exchanged.GetCols(), shape.cols);
  }
}

// Each listed name must resolve to a record with schema 0 whose CreateObject yields an empty
// CSgMatrix.
TEST(MatrixArchive, RunTimeClasses) {
  for (const char* name : {"CSgInt8ScalarMatrix", "CSgUInt8ScalarMatrix", "CSgInt16ScalarMatrix",
                           "CSgUInt16ScalarMatrix", "CSgInt32ScalarMatrix", "CSgUInt32ScalarMatrix",
                           "CSgIntScalarMatrix", "CSgUIntScalarMatrix", "CSgReal32ScalarMatrix",
                           "CSgReal64ScalarMatrix"}) {
    SCOPED_TRACE(name);
    CRuntimeClass* record = CRuntimeClass::FromName(name);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_wSchema, 0u);
    CObject* object = record->CreateObject();
    auto* matrix = dynamic_cast<CSgMatrix*>(object);
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(matrix->GetCount(), 0u);
    delete object;
  }
  EXPECT_EQ(CSgScalarMatrix<double>::GetThisClass()->GetBaseClass(), RUNTIME_CLASS(CObject));
  CSgScalarMatrix<float> f;
  EXPECT_STREQ(f.GetRuntimeClass()->m_lpszClassName, "CSgReal32ScalarMatrix");
  // CSgMatrixT alone reports CObject's record, so only CSgScalarMatrix instances carry the names
  // above.
  CSgMatrixT<float> plain;
  EXPECT_EQ(plain.GetRuntimeClass(), RUNTIME_CLASS(CObject));
}

// The long rows are classes of their own, apart from the int rows of the
// same width, and archives name them so.
TEST(MatrixArchive, LongRowsAreDistinctClasses) {
  const auto check = [](auto longValue, auto intValue, const char* longName, const char* intName) {
    using L = decltype(longValue);
    using I = decltype(intValue);
    SCOPED_TRACE(longName);
    CSgScalarMatrix<L> longs(1, 2, longValue);
    CSgScalarMatrix<I> ints(1, 2, intValue);
    EXPECT_STREQ(longs.GetRuntimeClass()->m_lpszClassName, longName);
    EXPECT_STREQ(ints.GetRuntimeClass()->m_lpszClassName, intName);
    // Neither type counts as a kind of the other, though both hold 32-bit elements.
    EXPECT_FALSE(longs.IsKindOf(CSgScalarMatrix<I>::GetThisClass()));
    EXPECT_FALSE(ints.IsKindOf(CSgScalarMatrix<L>::GetThisClass()));
    EXPECT_EQ(CRuntimeClass::FromName(longName), CSgScalarMatrix<L>::GetThisClass());

    CMemFile file;
    {
      CArchive archive(&file, CArchive::store);
      archive.WriteObject(&longs);
      archive.Close();
    }
    const Bytes bytes = file.GetContents();
    const std::string text(bytes.begin(), bytes.end());
    // WriteObject puts the class name into the archive bytes, so the search finds the long name
    // and never the int name.
    EXPECT_NE(text.find(longName), std::string::npos);
    EXPECT_EQ(text.find(intName), std::string::npos);
    CMemFile in(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive archive(&in, CArchive::load);
    CObject* loaded = archive.ReadObject(nullptr);
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->GetRuntimeClass(), CSgScalarMatrix<L>::GetThisClass());
    EXPECT_EQ(static_cast<CSgScalarMatrix<L>*>(loaded)->GetData()[1], longValue);
    delete loaded;
    EXPECT_EQ(Stored(longs), Stored(ints));  // the same 32-bit elements
  };
  check(Long32(-2147483647 - 1), int(-2147483647 - 1), "CSgInt32ScalarMatrix",
        "CSgIntScalarMatrix");
  check(ULong32(0xFFFFFFFFu), 0xFFFFFFFFu, "CSgUInt32ScalarMatrix", "CSgUIntScalarMatrix");
}

}  // namespace

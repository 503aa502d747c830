/*
 * Checks how vectors exchange data with COM VARIANTs and with CSgDataProxy buffers. AssignVariant
 * turns scalars, by-reference values and SAFEARRAYs into elements of its own type. Text, or an
 * array whose declared type disagrees with its element size, leaves the vector empty, and the
 * array is unlocked afterwards. A variant built from a vector holds a zero-based one-dimensional
 * array. The proxy tests cover lending a vector's own array versus handing out an owned converted
 * copy, the limit of a byte length that must fit in 32 bits, and TakeOver passing a buffer and its
 * ownership between proxies.
 */
#include "containers/CSgColorVector.h"
#include "containers/CSgDataProxy.h"
#include "containers/CSgVariant.h"
#include "containers/SgArrayVariant.h"

#include "VectorTestSupport.h"

namespace {

using namespace SG;

// Writes the raw bits into the 64-bit union member llVal, so one integer can set a scalar of any
// type up to eight bytes; for VT_I4 with 300 the low bytes read back as 300.
CSgVariant Scalar(VARTYPE vt, LONGLONG bits) {
  VARIANT v;
  VariantInit(&v);
  v.vt = vt;
  v.llVal = bits;
  return CSgVariant(v);
}

// A VT_ARRAY|vt variant over the given values.
template <class E>
CSgVariant ArrayOf(VARTYPE vt, std::initializer_list<E> values) {
  CSgVariant v;
  // CreateArrayVariant1D sizes the array, and the copy then fills pvData directly, so E must have
  // the element size that vt implies.
  CreateArrayVariant1D(&v, vt, static_cast<unsigned int>(values.size()));
  std::copy(values.begin(), values.end(), static_cast<E*>(v.parray->pvData));
  return v;
}

TEST(VectorExchange, AssignVariantScalarsTextAndOthers) {
  CSgScalarVector<int> ints(5);
  // Doubles are truncated toward zero, not rounded: 2.7 becomes 2 and -2.7 becomes -2, and the old
  // size of 5 gives way to one element.
  ints.AssignVariant(CSgVariant(2.7));
  EXPECT_EQ(Items(ints), (std::vector<int>{2}));
  ints.AssignVariant(CSgVariant(-2.7));
  EXPECT_EQ(Items(ints), (std::vector<int>{-2}));
  CSgScalarVector<float> floats;
  floats.AssignVariant(CSgVariant(true));
  EXPECT_EQ(Items(floats), (std::vector<float>{-1.0f}));  // the 16-bit content of true
  CSgScalarVector<unsigned char> bytes;
  bytes.AssignVariant(Scalar(VT_I4, 300));
  // Narrowing to unsigned char wraps: 300 - 256 = 44.
  EXPECT_EQ(Items(bytes), (std::vector<unsigned char>{44}));
  floats.AssignVariant(CSgVariant("1.5"));  // a text gives an empty vector
  EXPECT_EQ(floats.GetSize(), 0u);
  floats = Vec({1.0f});
  floats.AssignVariant(CSgVariant());  // VT_EMPTY goes through the array path
  EXPECT_EQ(floats.GetSize(), 0u);

  short value = 9;
  VARIANT ref;
  VariantInit(&ref);
  ref.vt = VT_I2 | VT_BYREF;
  ref.piVal = &value;
  // A VT_BYREF variant is read through its pointer: the short 9 becomes the int 9.
  ints.AssignVariant(CSgVariant(&ref));
  EXPECT_EQ(Items(ints), (std::vector<int>{9}));
  // The constructor taking a variant assigns it the same way as AssignVariant.
  EXPECT_EQ(Items(CSgScalarVector<double>(CSgVariant(4.0))), (std::vector<double>{4.0}));
}

TEST(VectorExchange, AssignArrays) {
  CSgScalarVector<short> shorts;
  shorts.AssignVariant(ArrayOf<double>(VT_R8, {1.5, 2.5, 3.5}));
  // Array elements convert like scalars, truncating 1.5, 2.5 and 3.5 to 1, 2 and 3.
  EXPECT_EQ(Items(shorts), (std::vector<short>{1, 2, 3}));
  shorts.AssignVariant(ArrayOf<VARIANT_BOOL>(VT_BOOL, {-1, 0}));
  EXPECT_EQ(Items(shorts), (std::vector<short>{-1, 0}));
  CSgVariant variants;
  CreateArrayVariant1D(&variants, VT_I4, 2);
  variants.vt = VT_ARRAY | VT_VARIANT;  // announced as VARIANTs, holding 4-byte elements
  shorts.AssignVariant(variants);
  // A declared element type whose size differs from the array's real element size is refused, and
  // the vector is emptied.
  EXPECT_EQ(shorts.GetSize(), 0u);
  variants.vt = VT_ARRAY | VT_R8;  // announced as doubles: refused, never over-read
  shorts.AssignVariant(variants);
  EXPECT_EQ(shorts.GetSize(), 0u);
  variants.vt = VT_ARRAY | VT_I4;
  shorts.AssignVariant(variants);
  // Once vt matches the four-byte elements again, both elements are read.
  EXPECT_EQ(shorts.GetSize(), 2u);
  EXPECT_EQ(variants.parray->cLocks, 0u);  // read or refused, the array is unlocked

  // By reference: the array its pointer designates.
  VARIANT byRef;
  VariantInit(&byRef);
  byRef.vt = VT_ARRAY | VT_I4 | VT_BYREF;
  // pparray points at the variant's own SAFEARRAY pointer, so the same two-element array is
  // reached through one more indirection.
  byRef.pparray = &variants.parray;
  shorts.AssignVariant(CSgVariant(byRef));
  EXPECT_EQ(shorts.GetSize(), 2u);
  EXPECT_EQ(variants.parray->cLocks, 0u);
}

// A vector takes the length of a multi-dimensional array's first bounds
// entry (its last dimension), and never more than the array holds: an empty
// dimension elsewhere leaves nothing to read.
struct ShapeCase {
  // The bounds go to SafeArrayCreate as rows then cols, and SafeArrayCreate stores them reversed,
  // so the vector's length comes from cols; expected is that length, or 0 when either dimension is
  // empty.
  ULONG rows, cols;
  unsigned int expected;
};

// Lets gtest name a failing parameter as rows x cols.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.rows << "x" << c.cols; }

class ArrayShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ArrayShapes, VectorsReadOnlyWhatTheArrayHolds) {
  const ShapeCase& c = GetParam();
  SAFEARRAYBOUND bounds[] = {{c.rows, 0}, {c.cols, 0}};
  CSgVariant v;
  v.parray = SafeArrayCreate(VT_I4, 2, bounds);
  ASSERT_NE(v.parray, nullptr);
  v.vt = VT_ARRAY | VT_I4;
  auto* data = static_cast<LONG*>(v.parray->pvData);
  // Elements are filled in memory order with 1, 2, 3, ...; for 2x3 the vector reads the first
  // three, 1, 2, 3.
  for (ULONG i = 0; i < c.rows * c.cols; ++i) data[i] = static_cast<LONG>(i + 1);
  // Both targets start non-empty, so a result of zero elements shows the assignment cleared them.
  CSgScalarVector<double> doubles(Vec({7.0}));
  doubles.AssignVariant(v);
  CSgColorVector colours(1);
  colours.AssignVariant(v);
  ASSERT_EQ(doubles.GetSize(), c.expected);
  ASSERT_EQ(colours.GetSize(), c.expected);
  for (unsigned int i = 0; i < c.expected; ++i) {
    EXPECT_EQ(doubles[i], i + 1.0);
    // A colour vector turns each I4 into a COLORREF of the same value.
    EXPECT_EQ(colours[i].GetColorRef(), i + 1);
  }
  EXPECT_EQ(v.parray->cLocks, 0u);
}

// {0, 0xFFFFFFFF} has a huge dimension but no elements: the vector must not take 0xFFFFFFFF as its
// length.
INSTANTIATE_TEST_SUITE_P(Table, ArrayShapes,
                         ::testing::Values(ShapeCase{2, 3, 3}, ShapeCase{1, 1, 1},
                                           ShapeCase{0, 1000, 0}, ShapeCase{0, 0xFFFFFFFFu, 0},
                                           ShapeCase{1000, 0, 0}));

TEST(VectorExchange, CopyToVariantRoundTrip) {
  const CSgScalarVector<float> source = Vec({1.0f, 2.0f});
  // Building a variant from a vector gives a zero-based VT_ARRAY of the matching element type,
  // left unlocked.
  CSgVariant v(source);
  ASSERT_EQ(v.vt, VT_ARRAY | VT_R4);
  EXPECT_EQ(v.parray->rgsabound[0].cElements, 2u);
  EXPECT_EQ(v.parray->rgsabound[0].lLbound, 0);
  EXPECT_EQ(v.parray->cLocks, 0u);
  CSgScalarVector<float> back;
  back.AssignVariant(v);
  EXPECT_EQ(Items(back), (std::vector<float>{1.0f, 2.0f}));

  // An empty vector still gives an array, with zero elements, not VT_EMPTY.
  CSgVariant empty(CSgScalarVector<int>{});
  ASSERT_EQ(empty.vt, VT_ARRAY | VT_I4);
  EXPECT_EQ(empty.parray->rgsabound[0].cElements, 0u);
  CSgVariant assigned;
  // Assignment from a vector goes through the same conversion; unsigned char maps to VT_UI1.
  assigned = CSgScalarVector<unsigned char>(3);
  EXPECT_EQ(assigned.vt, VT_ARRAY | VT_UI1);
}

// A proxy as the analysis services make one for each input vector.
struct InputProxy : CSgDataProxy {
  // copyRequired is set before ProvideDoubleData, so the vector can choose between lending its
  // array and handing over a copy.
  explicit InputProxy(const CSgVector& v, bool copy = false) {
    copyRequired = copy;
    v.ProvideDoubleData(*this);
  }
};

TEST(VectorExchange, DoubleDataIsLentOrConverted) {
  const CSgScalarVector<double> d = Vec({1.0, 2.0});
  {
    InputProxy p(d);
    // A double vector with no copy required lends its own array; the proxy does not own it, and
    // byteLength is 2 * 8 = 16.
    EXPECT_EQ(p.data, d.GetData());
    EXPECT_FALSE(p.ownsData);
    EXPECT_EQ(p.count2, 2u);
    EXPECT_EQ(p.byteLength, 16u);
  }
  {
    InputProxy p(d, true);  // a copy required: owned
    EXPECT_NE(p.data, d.GetData());
    EXPECT_TRUE(p.ownsData);
    EXPECT_EQ(static_cast<double*>(p.data)[1], 2.0);
  }
  const CSgScalarVector<float> f = Vec({1.5f, -2.0f});
  // A float vector has no double array to lend, so the proxy gets an owned buffer of converted
  // values.
  InputProxy p(f);
  EXPECT_TRUE(p.ownsData);
  EXPECT_EQ(static_cast<double*>(p.data)[0], 1.5);
  EXPECT_EQ(static_cast<double*>(p.data)[1], -2.0);
  // Freed by the proxy (ASan reports a leak or a mismatched delete otherwise).
}

TEST(VectorExchange, ProxySlots) {
  CSgScalarVector<int> v = Vec({3, -4});
  {
    CSgDataProxy complex;
    v.ProvideComplexData(complex);
    // Each complex element is two doubles, real then imaginary, so 16 bytes; integers get an
    // imaginary part of 0.
    EXPECT_EQ(complex.elementSize, 16u);
    const double* pairs = static_cast<double*>(complex.data);
    EXPECT_EQ(pairs[0], 3.0);
    EXPECT_EQ(pairs[1], 0.0);
    EXPECT_EQ(pairs[2], -4.0);
    CSgScalarVector<short> target;
    // Only the real parts are read back: 3 and -4.
    target.AssignFromComplexData(complex);
    EXPECT_EQ(Items(target), (std::vector<short>{3, -4}));
  }
  {
    CSgDataProxy raw;
    // ProvideRawData lends the vector's array in its own type, four bytes per int.
    v.ProvideRawData(raw);
    EXPECT_EQ(raw.data, v.GetData());
    EXPECT_EQ(raw.elementSize, 4u);
    CSgDataProxy out;
    // ProvideOutputBuffer hands out a fresh owned buffer of the vector's byte size, 2 * 4 = 8,
    // while ProvideRawOutputBuffer lends the array itself.
    v.ProvideOutputBuffer(out);
    EXPECT_TRUE(out.ownsData);
    EXPECT_EQ(out.byteLength, 8u);
    CSgDataProxy rawOut;
    v.ProvideRawOutputBuffer(rawOut);
    EXPECT_EQ(rawOut.data, v.GetData());
  }
  {
    CSgDataProxy doubles;
    v.ProvideDoubleOutputBuffer(doubles);  // not a double vector: a fresh buffer
    EXPECT_TRUE(doubles.ownsData);
    static_cast<double*>(doubles.data)[0] = 7.9;
    static_cast<double*>(doubles.data)[1] = -7.9;
    // Doubles written into the buffer are truncated on the way back: 7.9 to 7 and -7.9 to -7.
    v.AssignFromDoubleData(doubles);
    EXPECT_EQ(Items(v), (std::vector<int>{7, -7}));
  }
  {
    CSgScalarVector<double> d = Vec({1.0, 2.0, 3.0});
    CSgDataProxy lent;
    // For a double vector the output buffer is the vector's own array, so writes land in place.
    d.ProvideDoubleOutputBuffer(lent);
    EXPECT_EQ(lent.data, d.GetData());
    static_cast<double*>(lent.data)[0] = 5.0;  // written in place
    d.AssignFromDoubleData(lent);
    EXPECT_EQ(Items(d), (std::vector<double>{5, 2, 3}));
    lent.count2 = 5;
    // ResizeToData takes count2 as the new size, keeping the existing values and zero-filling the
    // rest: 3 elements grow to 5.
    d.ResizeToData(lent);
    EXPECT_EQ(Items(d), (std::vector<double>{5, 2, 3, 0, 0}));
    // A double buffer from elsewhere is copied, not dropped.
    CSgDataProxy foreign;
    foreign.SetBuffer(nullptr, 2, 8);
    static_cast<double*>(foreign.data)[1] = 8.0;
    // The vector takes the buffer's size and copies its contents: two zeroed doubles with 8.0
    // written into the second.
    d.AssignFromDoubleData(foreign);
    EXPECT_EQ(Items(d), (std::vector<double>{0, 8}));
  }
}

TEST(VectorExchange, BaseAndColourVectorsIgnoreProxies) {
  CSgDataProxy proxy;
  // Plain overrides only storage members, not the proxy methods, so the calls below reach
  // CSgVector's own versions, which are expected to leave the proxy untouched.
  struct Plain : CSgVector {
    void* GetRawData() override { return nullptr; }
    const void* GetRawData() const override { return nullptr; }
    void SetSize(unsigned int, BOOL) override {}
    void SetSizeLike(const CSgVector&, BOOL) override {}
    void Resize(unsigned int, BOOL) override {}
    unsigned int GetElementSize() const override { return 1; }
    unsigned int GetByteSize() const override { return 0; }
    void CopyToVariant(CSgVariant&) const override {}
    void AssignVariant(const CSgVariant&) override {}
  } plain;
  plain.ProvideDoubleData(proxy);
  plain.AssignFromDoubleData(proxy);
  EXPECT_EQ(proxy.data, nullptr);
  EXPECT_EQ(proxy.count2, 0u);
}

}  // namespace

namespace {

TEST(DataProxy, BufferShapesAndOwnership) {
  SG::CSgDataProxy proxy;
  // A null pointer makes the proxy allocate count * size bytes itself: 3 * 8 = 24, owned and
  // zeroed.
  proxy.SetBuffer(nullptr, 3, 8);
  EXPECT_TRUE(proxy.ownsData);
  EXPECT_EQ(proxy.byteLength, 24u);
  EXPECT_EQ(static_cast<double*>(proxy.data)[2], 0.0);  // a fresh buffer is zeroed
  double lent[2] = {1, 2};
  proxy.SetBuffer(lent, 2, 8);  // the owned buffer is freed first
  EXPECT_FALSE(proxy.ownsData);
  EXPECT_EQ(proxy.data, lent);
  proxy.copyRequired = true;
  // With copyRequired set, SetData copies lent memory into an owned buffer even though the last
  // argument is FALSE.
  proxy.SetData(lent, 2, 8, FALSE);
  EXPECT_TRUE(proxy.ownsData);
  EXPECT_NE(proxy.data, lent);
  EXPECT_EQ(static_cast<double*>(proxy.data)[1], 2.0);
  // TRUE gives the new[] array to the proxy, which then owns it.
  proxy.SetData(new unsigned char[4](), 1, 4, TRUE);
  EXPECT_TRUE(proxy.ownsData);
  try {
    proxy.SetBuffer(nullptr, 0x20000000u, 16);  // 8 GiB: not describable
    ADD_FAILURE();
  } catch (CMemoryException* e) {
    e->Delete();
  }
  // ReleaseData drops the buffer and clears data.
  proxy.ReleaseData();
  EXPECT_EQ(proxy.data, nullptr);
}

TEST(DataProxy, ByteLengthLimit) {
  struct Row {
    unsigned int count, elementSize;
    bool fits;
  };
  // The rows sit on each side of the 32-bit byte-length limit: 0x1FFFFFFF * 8 = 0xFFFFFFF8 fits,
  // while 0x20000000 * 8 = 2^32 does not. A zero element size fits whatever the count.
  for (const Row& r :
       {Row{0x1FFFFFFFu, 8, true}, Row{0x20000000u, 8, false}, Row{0xFFFFFFFFu, 1, true},
        Row{0x80000000u, 2, false}, Row{0xFFFFFFFFu, 0, true}, Row{0x0FFFFFFFu, 16, true},
        Row{0x10000000u, 16, false}}) {
    SG::CSgDataProxy proxy;
    bool threw = false;
    try {
      proxy.SetSize(r.count, r.elementSize);
    } catch (CMemoryException* e) {
      e->Delete();
      threw = true;
    }
    EXPECT_EQ(threw, !r.fits) << r.count << " x " << r.elementSize;
    // For rows that fit, the unsigned int product cannot wrap, so it must equal byteLength.
    if (r.fits) { EXPECT_EQ(proxy.byteLength, r.count * r.elementSize); }
  }
}

TEST(DataProxy, TakeOverMovesDataAndOwnership) {
  SG::CSgDataProxy owner, taker;
  owner.SetBuffer(nullptr, 2, 8);
  void* const owned = owner.data;
  double lent[1] = {3};
  taker.SetBuffer(lent, 1, 8);
  // TakeOver moves the pointer, count, length and ownership from owner to taker, and leaves owner
  // empty and not owning.
  taker.TakeOver(owner);
  EXPECT_EQ(taker.data, owned);
  EXPECT_TRUE(taker.ownsData);
  EXPECT_EQ(taker.count2, 2u);
  EXPECT_EQ(taker.byteLength, 16u);
  EXPECT_EQ(owner.data, nullptr);
  EXPECT_FALSE(owner.ownsData);
  SG::CSgDataProxy other;
  other.TakeOver(taker);  // frees nothing twice: only other owns the buffer now
  EXPECT_EQ(other.data, owned);
  other.SetBuffer(lent, 1, 8);  // the owned buffer is freed here, once
  // Taking over a proxy that only lends passes the lent pointer on, still not owned.
  taker.TakeOver(other);
  EXPECT_EQ(taker.data, lent);
  EXPECT_FALSE(taker.ownsData);
}

}  // namespace

/*
 * Evaluates an expression in x in two stages: EquationTokenize turns the text into a fixed-size
 * token list, folding signed numbers, drawing rand once and rewriting other unary minuses as 0
 * minus; EquationEvaluate then reduces the innermost parenthesised range with EquationReduce until
 * one flat range remains. Validity travels through the shared flag g_bEquationValid and x through
 * g_dEquationX. EquationDrawSimple tokenizes once and evaluates every point from a copy of that
 * list, so all points share one random draw.
 */
#include "tools/EquationDrawSimple.h"

#include "containers/CSgScalarVector.h"
#include "platform/services/Services.h"
#include "platform/services/Texts.h"
#include "waveform/MessageIds.h"
#include "waveform/WaveGlobals.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <vector>

// Set by the caller before EquationDrawSimple; EquationResetRange copies it into g_range.end,
// which becomes N.
unsigned int g_nEvalPointCount = 0;
double g_dEquationX = 0.0;
// The reducer only ever clears it, so each entry sets it true before evaluating and reads it right
// after.
bool g_bEquationValid = true;

namespace {

struct EvalRange {
  unsigned int start = 0;
  unsigned int end = 0;
} g_range;

constexpr double kPi = 3.1415926;  // the evaluator's own pi, as short as this

// A token's cls holds one of these; the classifier returns -1 instead for a minus it cannot place.
enum TokenClass : int {
  kNumber = 20,
  kUnaryMinus = 21,
  kInfix = 22,
  kOpen = 23,
  kClose = 24,
  kPower = 114,
  kCaret = 25,  // "^", pushed as kPower
  kFunction = 26,
  kX = 27,
  kPiWord = 28,      // "pi", any case
  kRandomWord = 29,  // "r" or "R", which only "rand" or "RAND" may start
  kUnknown = 30
};

// name, code, operation on the value a (pow has none).
// clang-format off
#define EQUATION_FUNCTIONS(X)                  \
  X("sin",   'd', std::sin(a))                 \
  X("cos",   'e', std::cos(a))                 \
  X("tan",   'f', std::tan(a))                 \
  X("asin",  'g', std::asin(a))                \
  X("acos",  'h', std::acos(a))                \
  X("atan",  'i', std::atan(a))                \
  X("sinh",  'j', std::sinh(a))                \
  X("cosh",  'k', std::cosh(a))                \
  X("tanh",  'l', std::tanh(a))                \
  X("abs",   'm', std::fabs(a))                \
  X("sqrt",  'n', std::sqrt(a))                \
  X("exp",   'o', std::exp(a))                 \
  X("log10", 'p', std::log10(a))               \
  X("log",   'q', std::log(a))                 \
  X("floor", 's', std::floor(a))               \
  X("ceil",  't', std::ceil(a))
// clang-format on

struct FunctionName {
  const char* name;
  char code;
};
// The names it knows: the table's, "sine" for the sine, and pow, which is
// recognised but has no operation.
const FunctionName kFunctions[] = {
#define EQUATION_FUNCTION_NAME(name, code, op) {name, code},
    EQUATION_FUNCTIONS(EQUATION_FUNCTION_NAME)
#undef EQUATION_FUNCTION_NAME
        {"sine", 'd'},
    {"pow", 'r'}};

struct Token {
  int cls = kNumber;
  double value = 0.0;
  // Operator and function tokens keep their character in value, so the low byte recovers it: '*'
  // stored as 42.0 gives '*' back.
  char op() const { return static_cast<char>(static_cast<int>(value) & 0xFF); }
};

struct TokenList {
  std::array<Token, kEquationTokens> items{};
  int count = 0;
  int opens = 0;
  bool Push(Token t) {
    if (count == kEquationTokens) return false;
    items[count++] = t;
    return true;
  }
  bool Insert(int at, Token t) {
    if (count == kEquationTokens) return false;
    for (int i = count; i > at; --i) items[i] = items[i - 1];
    items[at] = t;
    ++count;
    return true;
  }
};

// The result codes of the tokenizer.
enum : char {
  kTooLong = '\'',
  kBadStart = '!',
  kUnbalanced = '#',
  kNoBracket = '%',
  kSyntax = 0,
  kTokensOk = ' '
};

Token Op(int cls, char c) { return Token{cls, static_cast<double>(static_cast<unsigned char>(c))}; }

// The class of the character at i in its context (the token before it).
int EquationClassifyChar(const std::string& t, size_t i, int previous) {
  const char c = t[i];
  if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') return kNumber;
  if (c == '-') {
    // A minus at the start, after '(' or after '^' is a sign; after a value or ')' it subtracts;
    // after an infix operator the -1 ends tokenizing as a syntax error.
    if (previous == 0 || previous == kOpen || previous == kPower) return kUnaryMinus;
    if (previous == kNumber || previous == kClose || previous == kX) return kInfix;
    return -1;
  }
  if (c == '+' || c == '*' || c == '/') return kInfix;
  if (c == '(') return kOpen;
  if (c == ')') return kClose;
  if (c == '^') return kCaret;
  if (c == 'x') return kX;
  if ((c == 'p' || c == 'P') && i + 1 < t.size() && (t[i + 1] == 'i' || t[i + 1] == 'I'))
    return kPiWord;
  if (c == 'r' || c == 'R') return kRandomWord;
  if (c != 0 && std::strchr("aceflpst", c)) return kFunction;
  return kUnknown;
}

// Whether name (so far) can still become a function of the table; the code
// when it is one.
int EquationMatchFunction(const std::string& name, bool whole) {
  for (const FunctionName& f : kFunctions) {
    const std::string known = f.name;
    // The first table entry wins, so the prefix "lo" matches log10 and returns its code, while the
    // whole name "log" only equals log.
    if (whole ? known == name : known.compare(0, name.size(), name) == 0) return f.code;
  }
  return 0;
}

// A number at i, negated into the unary minus before it.
char ReadNumber(const std::string& t, size_t& i, int previous, TokenList& list) {
  size_t j = i;
  int points = 0;
  while (j < t.size() && (std::isdigit(static_cast<unsigned char>(t[j])) || t[j] == '.'))
    points += t[j++] == '.';
  if (points > 1) return kSyntax;
  // The "0" prefix lets a lone "." read as 0 and ".5" as 0.5. After a sign, "-2.5" overwrites the
  // sign token with -2.5, using no new slot.
  const double v = std::strtod(("0" + t.substr(i, j - i)).c_str(), nullptr);
  if (previous == kUnaryMinus)
    list.items[list.count - 1] = Token{kNumber, -v};
  else if (!list.Push(Token{kNumber, v}))
    return kSyntax;
  i = j;
  return kTokensOk;
}

// "rand" or "RAND": one random whole number from 1 to 100, the same for
// every "rand" of the equation.
char ReadRandom(const std::string& t, size_t& i, int& randomDraw, TokenList& list) {
  const std::string word = t.substr(i, 4);
  if (word != "rand" && word != "RAND") return kSyntax;
  if (randomDraw < 0) {
    std::srand(static_cast<unsigned int>(std::time(nullptr)));
    // Seeded from the clock once per tokenization, since randomDraw starts at -1 in each
    // EquationTokenize.
    randomDraw = std::rand() % 100 + 1;
  }
  if (!list.Push(Token{kNumber, static_cast<double>(randomDraw)})) return kSyntax;
  i += 4;
  return kTokensOk;
}

// A function's name up to its bracket, refused as soon as no name of the
// table starts so.
char ReadFunction(const std::string& t, size_t& i, TokenList& list) {
  const size_t bracket = t.find('(', i);
  // More than five characters before '(' cannot be a name of the table, whose longest names have
  // five.
  if (bracket == std::string::npos || bracket - i > 5) return kNoBracket;
  std::string name;
  for (size_t j = i; j < bracket; ++j) {
    name += t[j];
    // Each added character must still prefix a known name: "sx(" fails at "sx".
    if (!EquationMatchFunction(name, false)) return kSyntax;
  }
  const int code = EquationMatchFunction(name, true);
  if (!code || !list.Push(Op(kFunction, static_cast<char>(code)))) return kSyntax;
  // i stops on the bracket, which the next ReadToken pushes as kOpen, so a function token is
  // always followed by '('.
  i = bracket;
  return kTokensOk;
}

// Pushes one token and steps past its one character.
char PushOne(Token token, size_t& i, TokenList& list) {
  if (!list.Push(token)) return kSyntax;
  ++i;
  return kTokensOk;
}

// The token at i onto the list, i past it; kTokensOk or the refusal.
char ReadToken(const std::string& t, size_t& i, int& randomDraw, TokenList& list) {
  const int previous = list.count ? list.items[list.count - 1].cls : 0;
  const int cls = EquationClassifyChar(t, i, previous);
  switch (cls) {
    case kNumber: return ReadNumber(t, i, previous, list);
    case kInfix:
      // '+', '*' or '/' at the start, after another infix or after '(' is refused; a '-' there was
      // already classed as a sign.
      if (t[i] != '-' && (previous == kInfix || previous == 0 || previous == kOpen)) return kSyntax;
      return PushOne(Op(kInfix, t[i]), i, list);
    case kUnaryMinus: return PushOne(Op(kUnaryMinus, t[i]), i, list);
    case kOpen: ++list.opens; return PushOne(Op(kOpen, '('), i, list);
    case kClose: return PushOne(Op(kClose, ')'), i, list);
    case kCaret: return PushOne(Op(kPower, '^'), i, list);
    case kX: return PushOne(Token{kX, 0.0}, i, list);
    case kPiWord:
      if (!list.Push(Token{kNumber, kPi})) return kSyntax;
      i += 2;
      return kTokensOk;
    case kRandomWord: return ReadRandom(t, i, randomDraw, list);
    case kFunction: return ReadFunction(t, i, list);
    default: return kSyntax;
  }
}

// A unary minus before x, "(" or a function is 0 minus it; before anything
// else the equation is refused.
bool ExpandUnaryMinus(TokenList& list) {
  for (int k = 0; k < list.count; ++k) {
    if (list.items[k].cls != kUnaryMinus) continue;
    const int next = k + 1 < list.count ? list.items[k + 1].cls : 0;
    if (next != kX && next != kOpen && next != kFunction) return false;
    // For "-x" the sign becomes an infix '-' and a 0 is inserted before it, giving 0 - x; k then
    // sits on the 0 and the next step passes the '-'.
    list.items[k] = Op(kInfix, '-');
    if (!list.Insert(k, Token{kNumber, 0.0})) return false;
  }
  return true;
}

char EquationTokenize(const std::string& t, TokenList& list) {
  list = TokenList{};
  // Each token takes at least one character, so this bounds the pushes, though inserted zeros can
  // still fill the list.
  if (t.size() > kEquationTokens) return kTooLong;
  if (!t.empty() && (t[0] == '*' || t[0] == '/')) return kBadStart;
  int randomDraw = -1;
  for (size_t i = 0; i < t.size();)
    if (const char result = ReadToken(t, i, randomDraw, list); result != kTokensOk) return result;
  int closes = 0;
  for (int k = 0; k < list.count; ++k) closes += list.items[k].cls == kClose;
  // Counts only, not order: ")(" passes here and fails in EquationEvaluate, which finds no '('
  // before the first ')'.
  if (closes != list.opens) return kUnbalanced;
  return ExpandUnaryMinus(list) ? kTokensOk : kSyntax;
}

bool IsValue(const Token& t) { return t.cls == kNumber || t.cls == kX; }

double ApplyFunction(char code, double a) {
  switch (code) {
#define EQUATION_FUNCTION_CASE(name, c, op) \
  case c: return op;
    EQUATION_FUNCTIONS(EQUATION_FUNCTION_CASE)
#undef EQUATION_FUNCTION_CASE
    default: return a;
  }
}

bool ValidOperand(char code, double a) {
  if (code == 'n') return a >= 0;
  if (code == 'g' || code == 'h') return a >= -1 && a <= 1;
  return code != 'r';  // pow has no operation of its own
}

bool ValidPower(double base, double e) {
  // Refuses 0 to a negative power, and a negative base with an exponent between -1 and 1 whose
  // truncated reciprocal is even: (-4)^0.5 gives 1/0.5 = 2, refused.
  if (base == 0 && e < 0) return false;
  if (base < 0 && std::fabs(e) > 0 && std::fabs(e) < 1 && static_cast<long long>(1 / e) % 2 == 0)
    return false;
  return true;
}

// One flat range reduced to its value; g_bEquationValid false on an invalid
// operand or a range it cannot reduce.
double EquationReduce(const Token* range, int n) {
  std::array<Token, kReduceTokens> list{};
  int count = 0;
  for (int i = 0; i < n; ++i) {
    // A multiplication is implied between adjacent values when one is x: "2x" reads 2 * x and "xx"
    // x * x; two plain numbers side by side stay and the loop refuses them.
    const bool implied = count > 0 && IsValue(list[count - 1]) && IsValue(range[i]) &&
                         (list[count - 1].cls == kX || range[i].cls == kX);
    if (count + (implied ? 2 : 1) > kReduceTokens) {
      g_bEquationValid = false;
      return 0.0;
    }
    if (implied) list[count++] = Op(kInfix, '*');
    list[count++] = range[i];
  }
  const auto valueOf = [](const Token& t) { return t.cls == kX ? g_dEquationX : t.value; };
  if (count == 1 && IsValue(list[0])) return valueOf(list[0]);
  // Each pass picks one operator: the first function, else the leftmost '^', else the leftmost '*'
  // or '/', else the leftmost '+' or '-'. For "2*x^2" at x = 3, '^' gives 9, then 2*9 = 18.
  while (count >= 2 && g_bEquationValid) {
    int at = -1;
    for (int i = 0; i < count && at < 0; ++i)
      if (list[i].cls == kFunction) at = i;
    for (int i = 0; i < count && at < 0; ++i)
      if (list[i].cls == kPower) at = i;
    for (int i = 0; i < count && at < 0; ++i)
      if (list[i].cls == kInfix && (list[i].op() == '*' || list[i].op() == '/')) at = i;
    for (int i = 0; i < count && at < 0; ++i)
      if (list[i].cls == kInfix) at = i;
    if (at < 0 || at + 1 >= count || !IsValue(list[at + 1])) {
      g_bEquationValid = false;
      break;
    }
    const double b = valueOf(list[at + 1]);
    double r = 0.0;
    int first = at, last = at + 1;
    if (list[at].cls == kFunction) {
      // The invalid operand clears the flag but the result is still computed; the loop then stops
      // and the function returns 0.
      if (!ValidOperand(list[at].op(), b)) g_bEquationValid = false;
      r = ApplyFunction(list[at].op(), b);
    } else {
      if (at == 0 || !IsValue(list[at - 1])) {
        g_bEquationValid = false;
        break;
      }
      const double a = valueOf(list[at - 1]);
      first = at - 1;
      switch (list[at].op()) {
        case '^':
          if (!ValidPower(a, b)) g_bEquationValid = false;
          r = std::pow(a, b);
          break;
        case '*': r = a * b; break;
        case '/': r = a / b; break;
        case '+': r = a + b; break;
        default: r = a - b; break;
      }
    }
    // The result takes the first slot and the tail shifts left over the consumed tokens: one for a
    // function, two for a binary operator.
    list[first] = Token{kNumber, r};
    const int removed = last - first;
    for (int i = first + 1; i + removed < count; ++i) list[i] = list[i + removed];
    count -= removed;
  }
  if (count != 1 || !IsValue(list[0])) g_bEquationValid = false;
  return g_bEquationValid ? valueOf(list[0]) : 0.0;
}

// The value of one point: parentheses removed from the inside out.
double EquationEvaluate(TokenList work) {
  for (int pair = 0; pair < work.opens && g_bEquationValid; ++pair) {
    int close = 0;
    while (close < work.count && work.items[close].cls != kClose) ++close;
    int open = close;
    while (open >= 0 && work.items[open].cls != kOpen) --open;
    if (close >= work.count || open < 0) {
      g_bEquationValid = false;
      break;
    }
    const double v = EquationReduce(&work.items[open + 1], close - open - 1);
    // The '(' slot takes the value and the range through ')' goes, leaving a preceding function
    // followed by a plain number.
    work.items[open] = Token{kNumber, v};
    const int removed = close - open;
    for (int i = open + 1; i + removed < work.count; ++i) work.items[i] = work.items[i + removed];
    work.count -= removed;
  }
  return g_bEquationValid ? EquationReduce(work.items.data(), work.count) : 0.0;
}

void Message(int id) { services::ShowMessageBox(nullptr, services::TextOf(id), nullptr, MB_OK); }

}  // namespace

namespace tools {

void EquationResetRange() { g_range = {0, g_nEvalPointCount}; }

bool EquationValueAt(const std::string& expression, double x, double* value) {
  TokenList tokens;
  if (EquationTokenize(expression, tokens) != kTokensOk) return false;
  // The flag is set only once tokenizing succeeds, and restored to true afterwards so the next run
  // starts valid.
  g_bEquationValid = true;
  g_dEquationX = x;
  *value = EquationEvaluate(tokens);
  const bool valid = g_bEquationValid;
  g_bEquationValid = true;
  return valid;
}

int EquationDrawSimple(unsigned int end, const std::string& expression) {
  // end is only compared with g_nPointCount; the point count actually used is g_nEvalPointCount
  // through the range.
  if (end > static_cast<unsigned int>(g_nPointCount)) return 0;
  EquationResetRange();
  const unsigned int n = g_range.end;  // the points 0 .. N
  g_bEquationValid = true;
  TokenList tokens;
  if (EquationTokenize(expression, tokens) != kTokensOk) {
    Message(kMsgBadEquation);
    return 0;
  }
  std::vector<double> values;
  try {
    // N + 1 values: x runs from 0 to exactly 2pi, point N included.
    values.resize(static_cast<size_t>(n) + 1);
  } catch (const std::bad_alloc&) {
    Message(kMsgOutOfMemory);
    return 0;
  }
  for (unsigned int i = 0; i <= n; ++i) {
    // For N = 4, i = 1: 2 * 3.1415926 / 4 = 1.57079630.
    g_dEquationX = (2.0 * i) * kPi / n;
    values[i] = EquationEvaluate(tokens);
    if (!g_bEquationValid) {
      g_bEquationValid = true;
      Message(kMsgBadEquation);
      return 0;
    }
    // Point N is evaluated and can still refuse the equation, but only points 0 .. N-1 are checked
    // for finiteness and copied into the wave.
    if (i < n && !std::isfinite(values[i])) {
      Message(kMsgNotFinite);
      return 0;
    }
  }
  SG::CSgScalarVector<float> wave(n);
  for (unsigned int i = 0; i < n; ++i) wave[i] = static_cast<float>(values[i]);
  // g_EquationWave is replaced only after every point passed, so each early return leaves it as it
  // was.
  g_EquationWave = std::move(wave);
  return 1;
}

}  // namespace tools

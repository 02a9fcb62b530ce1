/*
 * Builds a made-up repair shop in a database for measurements to run on. GenerateShop opens a
 * transaction and hands over to Generator, whose run() writes customers, products and labour
 * codes, keeps them in memory, and then writes work orders that pick from them by index. The
 * random values come from one seeded sequence, so adding, dropping or moving a draw changes what
 * comes after it. DescribeShop derives the numbers of the special work orders from the counts
 * alone, and run() uses it too, so both agree.
 */
#include "shop.h"

#include <QStringList>
#include <QVariantList>
#include <array>
#include <cmath>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/statement.h"

namespace {

constexpr int kFirstNumber = 1001;
// Ten years with three leap days: 10 * 365 + 3. Both ends count, so the last day is kFirst plus
// 3652.
constexpr int kDays = 3653;  // 2016-01-01 to 2025-12-31
const QDate kFirst{2016, 1, 1};

// A small generator of our own, so that a seed gives the same shop wherever it runs.
class Random {
  public:
    explicit Random(uint64_t seed) : state_(seed) {}
    // A SplitMix64 step: the state moves on by a constant and a copy of it is scrambled. The
    // unsigned arithmetic is meant to wrap, and any seed will do, zero included.
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1; n has to be above zero, as it is the divisor.
    int below(int n) { return int(next() % uint64_t(n)); }
    // below(100) gives 0 to 99, so chance(30) holds for the 30 values 0 to 29. It uses up one draw
    // whatever the answer.
    bool chance(int percent) { return below(100) < percent; }
    template <class T, size_t N>
    const T& pick(const std::array<T, N>& items) {
        return items[size_t(below(int(N)))];
    }

  private:
    uint64_t state_;
};

const std::array<const char*, 40> kFirstNames = {
    "James", "Mary",  "Robert", "Patricia", "John",   "Jennifer", "Michael", "Linda",  "David",  "Elizabeth",
    "Will",  "Susan", "Joseph", "Jessica",  "Thomas", "Sarah",    "Charles", "Karen",  "Daniel", "Lisa",
    "Matt",  "Nancy", "Tony",   "Betty",    "Mark",   "Sandra",   "Donald",  "Ashley", "Steven", "Emily",
    "Paul",  "Donna", "Andrew", "Michelle", "Josh",   "Carol",    "Kevin",   "Amanda", "Brian",  "Melissa"};
const std::array<const char*, 40> kLastNames = {
    "Smith",     "Johnson",  "Williams", "Brown",    "Jones",    "Garcia",   "Miller", "Davis",
    "Rodriguez", "Martinez", "Lopez",    "Gonzalez", "Wilson",   "Anderson", "Thomas", "Taylor",
    "Moore",     "Jackson",  "Martin",   "Lee",      "Perez",    "Thompson", "White",  "Harris",
    "Sanchez",   "Clark",    "Ramirez",  "Lewis",    "Robinson", "Walker",   "Young",  "Allen",
    "King",      "Wright",   "Scott",    "Torres",   "Nguyen",   "Hill",     "Flores", "Green"};
const std::array<const char*, 8> kCompanySuffixes = {"Plumbing",  "Landscaping", "Builders", "Electric",
                                                     "Logistics", "Catering",    "Rentals",  "Farms"};
const std::array<const char*, 12> kStreets = {"Main", "Oak",  "Pine", "Maple",      "Cedar", "Elm",
                                              "Lake", "Hill", "Park", "Washington", "River", "Sunset"};
const std::array<const char*, 10> kCities = {"Springfield", "Riverside", "Fairview", "Franklin",
                                             "Greenville",  "Bristol",   "Clinton",  "Salem",
                                             "Madison",     "Georgetown"};
const std::array<const char*, 10> kStates = {"TX", "CA", "OH", "PA", "FL", "NY", "IL", "GA", "NC", "MI"};
const std::array<const char*, 10> kMakes = {"Ford",  "Chevrolet", "Toyota", "Honda", "Nissan",
                                            "Dodge", "GMC",       "Subaru", "Kia",   "Hyundai"};
const std::array<const char*, 10> kModels = {"F-150", "Silverado", "Camry",   "Civic",   "Altima",
                                             "Ram",   "Sierra",    "Outback", "Sorento", "Elantra"};
const std::array<const char*, 8> kColours = {"White", "Black", "Silver", "Grey",
                                             "Red",   "Blue",  "Green",  "Tan"};
const std::array<const char*, 16> kPartWords = {"Filter", "Gasket",  "Belt",     "Hose",   "Pump",  "Sensor",
                                                "Valve",  "Bearing", "Clamp",    "Switch", "Relay", "Bracket",
                                                "Seal",   "Spring",  "Bolt Kit", "Fuse"};
const std::array<const char*, 10> kPartKinds = {"Oil",   "Air",    "Fuel",     "Water", "Brake",
                                                "Drive", "Heater", "Radiator", "Power", "Timing"};
const std::array<const char*, 12> kLabourTitles = {
    "Diagnostic",   "Oil Change",    "Brake Service", "Tune Up",
    "Alignment",    "Tire Rotation", "Coolant Flush", "Transmission Service",
    "Battery Test", "A/C Recharge",  "Inspection",    "Electrical Repair"};
// workOrder compares the pick with "Check" to add a check number, so the spelling has to match
// there.
const std::array<const char*, 4> kPayMethods = {"Cash", "Check", "Credit Card", "Wire Transfer"};

// Ten-thousandths of a dollar from cents.
qlonglong money(qlonglong cents) { return cents * 100; }
// Whole cents of an amount in dollars, halves away from zero.
qlonglong cents(double dollars) { return std::llround(dollars * 100.0); }

QString isoDate(const QDate& d) { return d.toString(Qt::ISODate); }

// One prepared INSERT, run once per row.
class Insert {
  public:
    Insert(Connection& db, const QString& sql) : st_(db, sql) {}
    // Values go to the question marks by position, so callers list them in the order of the SQL
    // text. The reset readies the statement for the next row.
    void operator()(const QVariantList& values) {
        st_.bind(values);
        st_.step();
        st_.reset();
    }

  private:
    Statement st_;
};

struct Product {
    QString id, description;
    qlonglong price = 0, cost = 0;  // ten-thousandths
    bool taxable = false;
};

struct LabourCode {
    qlonglong id = 0;
    QString code, title, description;
    double hours = 0;
    qlonglong rate = 0;  // ten-thousandths per hour
    bool taxable = false;
};

struct Customer {
    QString first, last, company, address, city, state, postal, phone, email;
};

// The lines of one work order and its totals as the program stores them.
struct Totals {
    // taxable and nonTaxable are sums before discount and without shipping; taxableDiscount is the
    // discount on the taxable lines, which workOrder takes off before tax.
    qlonglong parts = 0, labour = 0, taxable = 0, taxableDiscount = 0, nonTaxable = 0;  // cents
    // total refers to parts or labour of the same object. amount is in cents, lineAmount the same
    // in unrounded dollars: a taxable line of 4000 and 40.0 at a rate of 0.05 adds 4000 to total
    // and taxable and 200 to taxableDiscount.
    void add(qlonglong amount, bool isTaxable, double discountRate, double lineAmount, qlonglong& total) {
        total += amount;
        if (isTaxable) {
            taxable += amount;
            if (discountRate >= 0.01) taxableDiscount += cents(lineAmount * discountRate);
        } else {
            nonTaxable += amount;
        }
    }
};

// workOrder indexes the vectors that the make methods fill, so those have to run first. The
// connection is kept by reference and has to outlive the object.
class Generator {
  public:
    Generator(Connection& db, ShopSize size, uint64_t seed)
        : db_(db),
          counts_(CountsFor(size)),
          random_(seed),
          customer_(
              db,
              "INSERT INTO tblCustomers (CustomerID, CompanyName, ContactFirstName, ContactLastName, "
              "Address, City, State, PostalCode, PhoneNumber, EmailAddr, CreditLim, DefaultPricing, TypeID, "
              "CustSince) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          product_(db,
                   "INSERT INTO tblProducts (PartID, PartDescription, SKUNo, PartTaxable, Location, Stock, "
                   "OnHand, OnOrder, BestQuan, MinQuan, UnitPrice, RetailPrice, RetailPriceB, RetailPriceC, "
                   "RetailPriceD) VALUES (?, ?, ?, ?, ?, -1, ?, 0, ?, ?, ?, ?, ?, ?, ?)"),
          labourCode_(
              db,
              "INSERT INTO tblLaborTypes (LaborTypeID, LaborCode, Title, Desciption, Taxable, Hours, "
              "LaborRateA, LaborRateB, LaborRateC, LaborRateD) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          header_(
              db,
              "INSERT INTO tblInvoices (WorkorderID, DateReceived, datefinished, Status, InvoiceType, "
              "Inprogress, PartsDisC, SalesTaxRate, SalesTaxRate2, TaxExempt, WOShippingTotal, WOPartsTotal, "
              "WOLaborTotal, WOSubletTotal, WOSubTotal, WOTax, WOTax2, WODisc, WONonTax, WOTotal, "
              "WOPayTotal) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          customerCopy_(
              db,
              "INSERT INTO tblInvCustomers (WorkorderID, CustomerID, FirstBill, LastBill, CompBill, "
              "Addr1Bill, CityBill, StBill, PostalBill, PhoneBill, EmailAddr) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          equipment_(
              db,
              "INSERT INTO tblInvEquipment (WorkorderID, EquipID, Make, Model, Year, Engine, Trans, Color, "
              "StateID, OdoMeter, SerialNumber) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          productLine_(
              db,
              "INSERT INTO tblInvProducts (WorkorderID, PartID, PartDescription, Quantity, Price, cost, "
              "PartTaxable) VALUES (?, ?, ?, ?, ?, ?, ?)"),
          labourLine_(
              db,
              "INSERT INTO tblInvLabor (WorkorderID, LaborTypeID, LaborCode, Title, Description, EstTime, "
              "LaborRate, LaborTaxable) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
          payment_(
              db,
              "INSERT INTO tblInvPayments (WorkorderID, PayMethod, PaymentAmount, PaymentDate, CheckNumber) "
              "VALUES (?, ?, ?, ?, ?)") {}

    void run() {
        makeCustomers();
        makeProducts();
        makeLabourCodes();
        const int n = counts_.workOrders;
        // One work order in `fleetEvery` is the fleet customer's, at least a hundred in all.
        const int fleetEvery = std::min(50, std::max(1, n / 100));
        for (int i = 0; i < n; ++i) {
            // Dates rise evenly: with n = 1000, i = 999 gives 999 * 3653 / 1000 = 3649 days, 28
            // December 2025. The 64-bit cast is needed because a million work orders take the
            // product beyond a 32-bit int.
            const QDate received = kFirst.addDays(qint64(i) * kDays / n);
            const bool fleet = i % fleetEvery == 0;
            // Customer 1 is the fleet; the others are drawn from 2 up to the last id, which takes
            // at least two customers.
            workOrder(QString::number(kFirstNumber + i), received,
                      fleet ? 1 : 2 + random_.below(counts_.customers - 1), fleet, 6, 3);
        }
        // Three work orders of known length follow on the last day, left open by their fixed
        // status and kept off the fleet account by customer 2.
        const Shop shop = DescribeShop(counts_);
        const QDate last = kFirst.addDays(kDays - 1);
        workOrder(shop.tenLines, last, 2, false, 7, 3, "Open");
        workOrder(shop.twoHundredLines, last, 2, false, 140, 60, "Open");
        workOrder(shop.fivePages, last, 2, false, kFivePageLines - kFivePageLines * 3 / 10,
                  kFivePageLines * 3 / 10, "Open");
        // With no WHERE, each row of tblMCI gets these details. invoicenumber becomes the first
        // free number: 1000 ordinary work orders take 1001 to 2000, the special ones 2001 to 2003,
        // so it is 2004.
        db_.execute(
            "UPDATE tblMCI SET CompanyName = 'Riverside Service & Repair', Address = '1200 Industrial Way', "
            "City = 'Riverside', StateOrProvince = 'CA', PostalCode = '92501', PhoneNumber = '(951) "
            "555-0100', "
            "FaxNumber = '(951) 555-0101', EmailAddr = 'office@example.com', SalesTaxRate = 0.0825, "
            "Invoice = 'Thank you for your business. Payment is due within 30 days.', invoicenumber = ?, "
            "FirstRunDone = -1",
            {kFirstNumber + n + 3});
    }

  private:
    void makeCustomers() {
        customers_.reserve(size_t(counts_.customers));
        // Ids run from 1 without gaps, so a customer sits at index id - 1, where workOrder looks
        // it up.
        for (int id = 1; id <= counts_.customers; ++id) {
            Customer c;
            c.first = random_.pick(kFirstNames);
            c.last = random_.pick(kLastNames);
            // This is the fleet account that run() and DescribeShop know as customer 1, so it is
            // set without a draw.
            if (id == 1)
                c.company = "Harbor Fleet Services";
            else if (random_.chance(30))
                c.company = c.last + " " + random_.pick(kCompanySuffixes);
            c.address = QString("%1 %2 St").arg(100 + random_.below(9900)).arg(random_.pick(kStreets));
            c.city = random_.pick(kCities);
            c.state = random_.pick(kStates);
            c.postal = QString::number(10000 + random_.below(89999));
            c.phone = QString("(555) %1-%2").arg(200 + random_.below(799)).arg(1000 + random_.below(8999));
            c.email = QString("%1.%2%3@example.com").arg(c.first.toLower(), c.last.toLower()).arg(id);
            // An empty company is stored as NULL. The credit limit is 5000 dollars. CustSince
            // falls 0 to 2999 days before 1 January 2016, so no order is older than its customer.
            customer_({id, c.company.isEmpty() ? QVariant() : QVariant(c.company), c.first, c.last, c.address,
                       c.city, c.state, c.postal, c.phone, c.email, money(500000), "A",
                       c.company.isEmpty() ? "Retail" : "Commercial",
                       isoDate(kFirst.addDays(-random_.below(3000)))});
            customers_.push_back(std::move(c));
        }
    }

    void makeProducts() {
        products_.reserve(size_t(counts_.products));
        for (int i = 1; i <= counts_.products; ++i) {
            Product p;
            p.id = QString("P%1").arg(i, 5, 10, QChar('0'));
            p.description =
                QString("%1 %2 %3").arg(random_.pick(kPartKinds), random_.pick(kPartWords)).arg(i);
            const qlonglong costCents = 150 + random_.below(25000);
            p.cost = money(costCents);
            // The price is 1.6 times the cost, cut to whole cents: 151 cents give 151 * 16 / 10 =
            // 241, stored as 24100.
            p.price = money(costCents * 16 / 10);
            p.taxable = random_.chance(80);
            // True is stored as -1. The further retail prices are 95, 90 and 85 percent of the
            // first; p.price is a multiple of 100, so the divisions are exact.
            product_({p.id, p.description, QString("SKU%1").arg(100000 + i), p.taxable ? -1 : 0,
                      QString("Aisle %1").arg(1 + random_.below(20)), random_.below(40), 10, 2, p.cost,
                      p.price, p.price * 95 / 100, p.price * 90 / 100, p.price * 85 / 100});
            products_.push_back(std::move(p));
        }
    }

    void makeLabourCodes() {
        codes_.reserve(size_t(counts_.labourCodes));
        for (int i = 1; i <= counts_.labourCodes; ++i) {
            LabourCode l;
            l.id = i;
            l.code = QString("L%1").arg(i, 3, 10, QChar('0'));
            l.title = QString("%1 %2").arg(random_.pick(kLabourTitles)).arg(i);
            l.description = "Perform " + l.title.toLower() + " as per the manufacturer's procedure.";
            l.hours = 0.25 * (1 + random_.below(16));
            l.rate = money(6500 + 500 * random_.below(13));
            l.taxable = random_.chance(10);
            labourCode_({l.id, l.code, l.title, l.description, l.taxable ? -1 : 0, l.hours, l.rate,
                         l.rate * 95 / 100, l.rate * 90 / 100, l.rate * 85 / 100});
            codes_.push_back(std::move(l));
        }
    }

    QString status(bool fleet, const QDate& received) {
        // Tested before the fleet, so work received from 2 December 2025 on is unfinished whoever
        // it is for.
        if (received > QDate(2025, 12, 1)) return random_.chance(70) ? "Open" : "In Work";
        if (fleet) return "Completed";
        const int r = random_.below(100);
        // Of 100 values 75 mean Completed, 5 VOID, 10 Open, 5 In Work and 5 On Hold: 79 gives
        // VOID, 80 gives Open.
        return r < 75 ? "Completed" : r < 80 ? "VOID" : r < 90 ? "Open" : r < 95 ? "In Work" : "On Hold";
    }

    // Lines are drawn and written first, because the header stores totals that are known only once
    // the lines are summed. customerId counts from 1. An empty fixedStatus means that status()
    // draws one.
    void workOrder(const QString& id, const QDate& received, int customerId, bool fleet, int productLines,
                   int labourLines, const QString& fixedStatus = {}) {
        const QString st = fixedStatus.isEmpty() ? status(fleet, received) : fixedStatus;
        const bool finished = st == "Completed" || st == "VOID";
        // Drawn for unfinished work as well, where it is ignored. status() finishes nothing
        // received after 1 December 2025, so a stored finish date does not run past that year.
        const QDate done = received.addDays(random_.below(8));
        const int r = random_.below(100);
        const QString type = r < 90 ? "Invoice" : r < 95 ? "Estimate" : "Quote";
        const double discountRate = random_.chance(10) ? 0.05 : 0.0;
        const bool exempt = random_.chance(3);
        const qlonglong shipping = random_.chance(5) ? 1250 : 0;  // cents
        const double taxRate = 0.0825;

        Totals t;
        for (int k = 0; k < productLines; ++k) {
            const Product& p = products_[size_t(random_.below(counts_.products))];
            const double quantity = random_.chance(20) ? 0.5 * (1 + random_.below(8)) : 1 + random_.below(4);
            const double amount = quantity * double(p.price) / 10000.0;
            t.add(cents(amount), p.taxable, discountRate, amount, t.parts);
            productLine_({id, p.id, p.description, quantity, p.price, p.cost, p.taxable ? -1 : 0});
        }
        for (int k = 0; k < labourLines; ++k) {
            const LabourCode& l = codes_[size_t(random_.below(counts_.labourCodes))];
            // Up to half an hour either side of the code's usual time, with a floor: 0.25 - 0.5
            // would be negative and becomes 0.25.
            const double hours = std::max(0.25, l.hours + 0.25 * (random_.below(5) - 2));
            const double amount = hours * double(l.rate) / 10000.0;
            t.add(cents(amount), l.taxable, discountRate, amount, t.labour);
            labourLine_({id, l.id, l.code, l.title, l.description, hours, l.rate, l.taxable ? -1 : 0});
        }
        // Shipping gets no discount. The sums are in cents and cents() takes dollars, hence the
        // division: 20000 cents at 0.05 give 10 dollars, 1000 cents.
        const qlonglong discount =
            discountRate >= 0.01 ? cents(discountRate * (double(t.parts) + double(t.labour)) / 100.0) : 0;
        // Tax falls on taxable lines less their discount, not on shipping. With taxable 10000 and
        // taxableDiscount 500, 9500 * 0.0825 = 783.75 rounds to 784 cents.
        const qlonglong tax = exempt ? 0 : cents(double(t.taxable - t.taxableDiscount) * taxRate / 100.0);
        const qlonglong subTotal = t.parts + t.labour + shipping;
        // With parts and labour of 20000, no shipping, tax 784 and discount 1000 the total is
        // 19784.
        const qlonglong total = subTotal + tax - discount;

        // Paid in full, in part or not at all; the fleet account runs on credit.
        qlonglong paid = 0;
        const QDate payDay = finished ? done : received;
        if (!fleet && st == "Completed") {
            const int p = random_.below(100);
            // 85 in 100 completed jobs are paid in full, 5 by half and 10 not at all. VOID work
            // gets no payment, since it is finished but not Completed.
            paid = p < 85 ? total : p < 90 ? total / 2 : 0;
        } else if (!fleet && !finished && random_.chance(15)) {
            paid = total / 4;
        }
        // An unpaid work order gets no payment row. The same amount goes into the header below, so
        // the two agree.
        if (paid > 0) {
            const QString method = random_.pick(kPayMethods);
            payment_(
                {id, method, money(paid), isoDate(payDay),
                 method == "Check" ? QVariant(QString::number(1000 + random_.below(9000))) : QVariant()});
        }

        // Values stand in the order of header_'s column list, with cents turned into
        // ten-thousandths. The finish date stays NULL while work goes on.
        header_({id,
                 isoDate(received),
                 finished ? QVariant(isoDate(done)) : QVariant(),
                 st,
                 type,
                 finished ? 0 : -1,
                 discountRate,
                 taxRate,
                 0.0,
                 exempt ? -1 : 0,
                 money(shipping),
                 money(t.parts),
                 money(t.labour),
                 0,
                 money(subTotal),
                 money(tax),
                 0,
                 money(discount),
                 money(t.nonTaxable),
                 money(total),
                 money(paid)});

        const Customer& c = customers_[size_t(customerId - 1)];
        customerCopy_({id, customerId, c.first, c.last,
                       c.company.isEmpty() ? QVariant() : QVariant(c.company), c.address, c.city, c.state,
                       c.postal, c.phone, c.email});
        // Make and model are drawn apart, so a Ford can be a Civic. The serial number is 1HG and
        // 14 padded digits, 17 characters in all.
        equipment_({id, QString("U%1").arg(id), random_.pick(kMakes), random_.pick(kModels),
                    QString::number(2000 + random_.below(26)),
                    QString("%1.%2L").arg(1 + random_.below(5)).arg(random_.below(10)),
                    random_.chance(80) ? "Automatic" : "Manual", random_.pick(kColours),
                    QString("%1-%2").arg(random_.pick(kStates)).arg(100000 + random_.below(899999)),
                    QString::number(1000 + random_.below(250000)),
                    QString("1HG%1").arg(random_.next() % 100000000000000ull, 14, 10, QChar('0'))});
    }

    Connection& db_;
    ShopCounts counts_;
    Random random_;
    std::vector<Customer> customers_;
    std::vector<Product> products_;
    std::vector<LabourCode> codes_;
    Insert customer_, product_, labourCode_, header_, customerCopy_, equipment_, productLine_, labourLine_,
        payment_;
};

}  // namespace

// The numbers stand in the order of the struct's fields. Large leaves the switch for the return
// below, which also serves any value outside the enum.
ShopCounts CountsFor(ShopSize size) {
    switch (size) {
        case ShopSize::Small:
            return {100, 1000, 50, 20};
        case ShopSize::Medium:
            return {1000, 10000, 500, 50};
        case ShopSize::Large:
            break;
        case ShopSize::XLarge:
            return {100000, 1000000, 5000, 200};
    }
    return {10000, 100000, 5000, 200};
}

// Compares with ShopSizeName, so names are spelled in one place; a new size has to join this list.
// Case matters, and *size is left alone when false is returned.
bool ParseShopSize(const QString& name, ShopSize* size) {
    for (ShopSize s : {ShopSize::Small, ShopSize::Medium, ShopSize::Large, ShopSize::XLarge}) {
        if (name == ShopSizeName(s)) {
            *size = s;
            return true;
        }
    }
    return false;
}

QString ShopSizeName(ShopSize size) {
    switch (size) {
        case ShopSize::Small:
            return "small";
        case ShopSize::Medium:
            return "medium";
        case ShopSize::Large:
            break;
        case ShopSize::XLarge:
            return "xlarge";
    }
    return "large";
}

// Has to follow run(): the special numbers come straight after the ordinary ones, so 1000 work
// orders give 2001, 2002 and 2003.
Shop DescribeShop(const ShopCounts& counts) {
    Shop shop;
    shop.counts = counts;
    const int after = kFirstNumber + counts.workOrders;
    shop.tenLines = QString::number(after);
    shop.twoHundredLines = QString::number(after + 1);
    shop.fivePages = QString::number(after + 2);
    shop.fleetCustomer = 1;
    const QDate last = kFirst.addDays(kDays - 1);
    shop.reportFrom = QDate(last.year(), 1, 1);
    shop.reportTo = last;
    return shop;
}

Shop GenerateShop(Connection& db, ShopSize size, uint64_t seed) {
    // The indexes of a big shop outgrow the program's page cache; while the shop is written, a
    // larger one (up to 1 GiB) keeps their pages in memory instead of writing and reading them again.
    const QString cache = db.scalar("PRAGMA cache_size").toString();
    // A negative size is in KiB: 1048576 KiB are 1 GiB. The old value was read first so that it
    // can be put back below.
    db.execute("PRAGMA cache_size = -1048576");
    {
        Transaction transaction(db);
        // The generator is a temporary, so its prepared statements are gone before the commit.
        Generator(db, size, seed).run();
        transaction.commit();
    }
    db.execute("PRAGMA cache_size = " + cache);
    // The planner's statistics, as a file in daily use has them from the program's closes, so
    // that no measurement depends on which tables an earlier one happened to leave analysed.
    db.execute("ANALYZE");
    return DescribeShop(CountsFor(size));
}

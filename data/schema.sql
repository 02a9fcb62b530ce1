-- Billara database: every table and the one company row.
-- The build turns this file into the template database that a new program folder receives.
--
-- The database layer takes each column's kind from its declared type:
--   TEXT(n)   text of at most n characters      LONGTEXT      long text
--   LONG      32-bit whole number               DOUBLE    floating point (rates, quantities, hours)
--   CURRENCY  money, 64-bit ten-thousandths     DATETIME  ISO-8601 text (a date alone as YYYY-MM-DD)
--   YESNO     -1 for yes, 0 for no
-- Text compares without regard to case, as the shop's data always has.

-- The company's own details and the settings the whole system reads; exactly one row.
CREATE TABLE tblMCI (
    MCIID INTEGER PRIMARY KEY,
    CompanyName TEXT(100) COLLATE NOCASE,
    Address TEXT(255) COLLATE NOCASE,
    City TEXT(50) COLLATE NOCASE,
    StateOrProvince TEXT(50) COLLATE NOCASE,
    PostalCode TEXT(20) COLLATE NOCASE,
    PhoneNumber TEXT(30) COLLATE NOCASE,
    FaxNumber TEXT(30) COLLATE NOCASE,
    EmailAddr TEXT(255) COLLATE NOCASE,
    website TEXT(255) COLLATE NOCASE,
    -- Host name of the outgoing mail server; "Arial" means that none is set.
    HeaderFont TEXT(255) COLLATE NOCASE,
    -- The number that the next new work order takes.
    invoicenumber LONG,
    SalesTaxRate DOUBLE,
    SalesTaxRate2 DOUBLE,
    SalesTaxRateTxt TEXT(50) COLLATE NOCASE,
    SalesTaxRate2Txt TEXT(50) COLLATE NOCASE,
    HowTax TEXT(50) COLLATE NOCASE,
    HowTaxCharge TEXT(100) COLLATE NOCASE,
    CurrencyFormat TEXT(50) COLLATE NOCASE,
    -- The date format choice.
    DefInvoice TEXT(50) COLLATE NOCASE,
    -- File name of the company logo in the program folder; null when there is no logo.
    Logolocation TEXT(255) COLLATE NOCASE,
    -- The comment text printed on every invoice.
    Invoice LONGTEXT COLLATE NOCASE,
    -- Set by the first start on this database file; absent from a newly supplied one.
    FirstRunDone YESNO DEFAULT 0
);

-- Work-order header: dates, status, document type, rates, shipping and the stored totals.
CREATE TABLE tblInvoices (
    WorkorderID TEXT(20) PRIMARY KEY COLLATE NOCASE,
    DateReceived DATETIME,
    datefinished DATETIME,
    Status TEXT(50) COLLATE NOCASE,
    InvoiceType TEXT(50) COLLATE NOCASE,
    Inprogress YESNO NOT NULL DEFAULT 0,
    PartsDisC DOUBLE DEFAULT 0,
    SalesTaxRate DOUBLE,
    SalesTaxRate2 DOUBLE,
    TaxExempt YESNO DEFAULT 0,
    ShipVia TEXT(50) COLLATE NOCASE,
    ShipTracking TEXT(50) COLLATE NOCASE,
    ShipDate DATETIME,
    PurchaseOrderNumber TEXT(50) COLLATE NOCASE,
    WOShippingTotal CURRENCY,
    WOPartsTotal CURRENCY,
    WOLaborTotal CURRENCY,
    WOSubletTotal CURRENCY,
    WOSubTotal CURRENCY,
    WOTax CURRENCY,
    WOTax2 CURRENCY,
    WODisc CURRENCY,
    WONonTax CURRENCY,
    WOTotal CURRENCY,
    WOPayTotal CURRENCY
);
CREATE INDEX idx_tblInvoices_Status ON tblInvoices (Status);
CREATE INDEX idx_tblInvoices_DateReceived ON tblInvoices (DateReceived);
CREATE INDEX idx_tblInvoices_datefinished ON tblInvoices (datefinished);
-- The columns the home page and the invoice list show, read from the index alone.
CREATE INDEX IF NOT EXISTS idx_tblInvoices_StatusList ON tblInvoices (Status, DateReceived, WorkorderID, datefinished, InvoiceType, WOTotal, Inprogress);
CREATE INDEX IF NOT EXISTS idx_tblInvoices_NumberList ON tblInvoices (WorkorderID COLLATE BINARY, Status, DateReceived, datefinished, InvoiceType, WOTotal, Inprogress);
-- What receivables adds up per customer: the completed work orders' totals and paid totals.
CREATE INDEX IF NOT EXISTS idx_tblInvoices_StatusBalance ON tblInvoices (Status, WorkorderID, WOTotal, WOPayTotal);

-- The work order's own copy of its customer (bill-to, ship-to, contact, notes), one row per
-- work order, linked to the customer record through CustomerID when there is one.
CREATE TABLE tblInvCustomers (
    WOCustomerID INTEGER PRIMARY KEY AUTOINCREMENT,
    WorkorderID TEXT(20) COLLATE NOCASE,
    CustomerID LONG,
    FirstBill TEXT(50) COLLATE NOCASE,
    LastBill TEXT(50) COLLATE NOCASE,
    CompBill TEXT(50) COLLATE NOCASE,
    Addr1Bill TEXT(255) COLLATE NOCASE,
    Addr2Bill TEXT(255) COLLATE NOCASE,
    CityBill TEXT(50) COLLATE NOCASE,
    StBill TEXT(50) COLLATE NOCASE,
    PostalBill TEXT(20) COLLATE NOCASE,
    PhoneBill TEXT(30) COLLATE NOCASE,
    FaxBill TEXT(30) COLLATE NOCASE,
    FirstShip TEXT(50) COLLATE NOCASE,
    LastShip TEXT(50) COLLATE NOCASE,
    CompShip TEXT(50) COLLATE NOCASE,
    Addr1Ship TEXT(255) COLLATE NOCASE,
    Addr2Ship TEXT(255) COLLATE NOCASE,
    CityShip TEXT(50) COLLATE NOCASE,
    StShip TEXT(50) COLLATE NOCASE,
    PostalShip TEXT(20) COLLATE NOCASE,
    PhoneShip TEXT(30) COLLATE NOCASE,
    FaxShip TEXT(30) COLLATE NOCASE,
    EmailAddr TEXT(255) COLLATE NOCASE,
    website TEXT(255) COLLATE NOCASE,
    WorkPhone TEXT(30) COLLATE NOCASE,
    ResaleNo TEXT(50) COLLATE NOCASE,
    CellPhone TEXT(30) COLLATE NOCASE,
    PagerPhone TEXT(30) COLLATE NOCASE,
    InvoiceNotes LONGTEXT COLLATE NOCASE
);
CREATE INDEX idx_tblInvCustomers_WorkorderID ON tblInvCustomers (WorkorderID);
CREATE INDEX idx_tblInvCustomers_CustomerID ON tblInvCustomers (CustomerID);
CREATE INDEX IF NOT EXISTS idx_tblInvCustomers_WorkorderBill ON tblInvCustomers (WorkorderID, FirstBill, LastBill, CompBill);
CREATE INDEX IF NOT EXISTS idx_tblInvCustomers_CustomerWorkorder ON tblInvCustomers (CustomerID, WorkorderID);

-- The equipment being serviced, one row per work order.
CREATE TABLE tblInvEquipment (
    WorkorderID TEXT(20) COLLATE NOCASE,
    EquipID TEXT(50) COLLATE NOCASE,
    Make TEXT(50) COLLATE NOCASE,
    Model TEXT(50) COLLATE NOCASE,
    Year TEXT(10) COLLATE NOCASE,
    Engine TEXT(50) COLLATE NOCASE,
    Trans TEXT(50) COLLATE NOCASE,
    Color TEXT(50) COLLATE NOCASE,
    StateID TEXT(50) COLLATE NOCASE,
    OdoMeter TEXT(20) COLLATE NOCASE,
    SerialNumber TEXT(50) COLLATE NOCASE
);
CREATE INDEX idx_tblInvEquipment_WorkorderID ON tblInvEquipment (WorkorderID);

-- Product lines of work orders.
CREATE TABLE tblInvProducts (
    WorkOrderPartID INTEGER PRIMARY KEY AUTOINCREMENT,
    WorkorderID TEXT(20) COLLATE NOCASE,
    PartID TEXT(50) COLLATE NOCASE,
    PartDescription TEXT(255) COLLATE NOCASE,
    Quantity DOUBLE,
    Price CURRENCY,
    cost CURRENCY,
    PartTaxable YESNO NOT NULL DEFAULT 0,
    EmployeeID LONG
);
CREATE INDEX idx_tblInvProducts_WorkorderID ON tblInvProducts (WorkorderID);
CREATE INDEX idx_tblInvProducts_PartID ON tblInvProducts (PartID);

-- Labour lines of work orders, copied from a labour code when one was picked.
CREATE TABLE tblInvLabor (
    LaborID INTEGER PRIMARY KEY AUTOINCREMENT,
    WorkorderID TEXT(20) COLLATE NOCASE,
    LaborTypeID LONG,
    LaborCode TEXT(50) COLLATE NOCASE,
    Title TEXT(100) COLLATE NOCASE,
    Description LONGTEXT COLLATE NOCASE,
    EstTime DOUBLE,
    LaborRate CURRENCY,
    LaborTaxable YESNO NOT NULL DEFAULT 0
);
CREATE INDEX idx_tblInvLabor_WorkorderID ON tblInvLabor (WorkorderID);

-- Sublet charges: outside work charged on a work order.
CREATE TABLE tblInvSublet (
    SubID INTEGER PRIMARY KEY AUTOINCREMENT,
    WorkorderID TEXT(20) COLLATE NOCASE,
    SubletCompany TEXT(50) COLLATE NOCASE,
    SubletDesc LONGTEXT COLLATE NOCASE,
    SubletCost CURRENCY,
    SubletSell CURRENCY,
    SubletTaxable YESNO NOT NULL DEFAULT 0
);
CREATE INDEX idx_tblInvSublet_WorkorderID ON tblInvSublet (WorkorderID);

-- Payments on work orders. Card number and security code are kept encrypted.
CREATE TABLE tblInvPayments (
    PaymentID INTEGER PRIMARY KEY AUTOINCREMENT,
    WorkorderID TEXT(20) COLLATE NOCASE,
    PayMethod TEXT(50) COLLATE NOCASE,
    CardType TEXT(50) COLLATE NOCASE,
    PaymentAmount CURRENCY,
    PaymentDate DATETIME,
    CreditCardNumber TEXT(255) COLLATE NOCASE,
    CreditCardExpDate TEXT(20) COLLATE NOCASE,
    CreditCardCVSCode TEXT(255) COLLATE NOCASE,
    CheckNumber TEXT(50) COLLATE NOCASE
);
CREATE INDEX idx_tblInvPayments_WorkorderID ON tblInvPayments (WorkorderID);

-- Estimate revisions: the customer contacted about a changed price; informational only.
CREATE TABLE tblInvRevisions (
    RevID INTEGER PRIMARY KEY AUTOINCREMENT,
    WorkorderID TEXT(20) COLLATE NOCASE,
    ContactHow TEXT(50) COLLATE NOCASE,
    OrigAmt CURRENCY,
    RevisedAmt CURRENCY,
    -- Date and time as the revision dialog shows them, kept as typed.
    RevisedDate TEXT(50) COLLATE NOCASE,
    RevisedTime TEXT(50) COLLATE NOCASE,
    ApprovedBy TEXT(255) COLLATE NOCASE,
    Phone TEXT(50) COLLATE NOCASE,
    RevReason LONGTEXT COLLATE NOCASE
);
CREATE INDEX idx_tblInvRevisions_WorkorderID ON tblInvRevisions (WorkorderID);

-- Customer records.
CREATE TABLE tblCustomers (
    CustomerID INTEGER PRIMARY KEY AUTOINCREMENT,
    CompanyName TEXT(50) COLLATE NOCASE,
    ContactFirstName TEXT(50) COLLATE NOCASE,
    ContactLastName TEXT(50) COLLATE NOCASE,
    ContactSpouse TEXT(50) COLLATE NOCASE,
    Address TEXT(255) COLLATE NOCASE,
    City TEXT(50) COLLATE NOCASE,
    State TEXT(50) COLLATE NOCASE,
    PostalCode TEXT(20) COLLATE NOCASE,
    PhoneNumber TEXT(30) COLLATE NOCASE,
    WorkPhone TEXT(30) COLLATE NOCASE,
    CellPhone TEXT(30) COLLATE NOCASE,
    FaxNumber TEXT(30) COLLATE NOCASE,
    PagerPhone TEXT(30) COLLATE NOCASE,
    EmailAddr TEXT(255) COLLATE NOCASE,
    website TEXT(255) COLLATE NOCASE,
    ResaleNo TEXT(50) COLLATE NOCASE,
    CreditLim CURRENCY,
    -- Default price level: "A", "B", "C" or "D".
    DefaultPricing TEXT(10) COLLATE NOCASE,
    -- Customer type: "Retail", "Wholesale" or "Commercial".
    TypeID TEXT(50) COLLATE NOCASE,
    CustSince DATETIME,
    CustBDay DATETIME,
    SpouseBDay DATETIME
);
CREATE INDEX idx_tblCustomers_ContactLastName ON tblCustomers (ContactLastName);
CREATE INDEX idx_tblCustomers_CompanyName ON tblCustomers (CompanyName);

-- Products: four retail price levels, cost and stock counts.
CREATE TABLE tblProducts (
    PartID TEXT(50) PRIMARY KEY COLLATE NOCASE,
    PartDescription TEXT(255) COLLATE NOCASE,
    SKUNo TEXT(50) COLLATE NOCASE,
    PartTaxable YESNO DEFAULT 0,
    Location TEXT(50) COLLATE NOCASE,
    -- Yes when the stock of the product is counted.
    Stock YESNO DEFAULT 0,
    OnHand LONG,
    OnOrder LONG,
    BestQuan LONG,
    MinQuan LONG,
    -- The product's cost to the business.
    UnitPrice CURRENCY,
    RetailPrice CURRENCY,
    RetailPriceB CURRENCY,
    RetailPriceC CURRENCY,
    RetailPriceD CURRENCY,
    -- Picture file name in the "products" folder under the program folder.
    ImgName TEXT(255) COLLATE NOCASE,
    GroupID TEXT(50) COLLATE NOCASE
);
CREATE INDEX idx_tblProducts_PartDescription ON tblProducts (PartDescription);
CREATE INDEX idx_tblProducts_GroupID ON tblProducts (GroupID);

-- A product's alternate suppliers, each at its own cost.
CREATE TABLE tblPartsAltVendors (
    LineNo INTEGER PRIMARY KEY AUTOINCREMENT,
    PartNumber TEXT(50) COLLATE NOCASE,
    VendorID LONG,
    cost CURRENCY
);
CREATE INDEX idx_tblPartsAltVendors_PartNumber ON tblPartsAltVendors (PartNumber);
CREATE INDEX idx_tblPartsAltVendors_VendorID ON tblPartsAltVendors (VendorID);

-- Product categories. The band and markup values are kept as the texts their boxes show
-- (money or percent form).
CREATE TABLE tblPartGroup (
    GroupID TEXT(50) PRIMARY KEY COLLATE NOCASE,
    Description TEXT(50) COLLATE NOCASE,
    Min1 TEXT(50) COLLATE NOCASE,
    Max1 TEXT(50) COLLATE NOCASE,
    Percent1 TEXT(50) COLLATE NOCASE,
    Min2 TEXT(50) COLLATE NOCASE,
    Max2 TEXT(50) COLLATE NOCASE,
    Percent2 TEXT(50) COLLATE NOCASE,
    Min3 TEXT(50) COLLATE NOCASE,
    Max3 TEXT(50) COLLATE NOCASE,
    Percent3 TEXT(50) COLLATE NOCASE,
    Min4 TEXT(50) COLLATE NOCASE,
    Max4 TEXT(50) COLLATE NOCASE,
    Percent4 TEXT(50) COLLATE NOCASE,
    Min5 TEXT(50) COLLATE NOCASE,
    Max5 TEXT(50) COLLATE NOCASE,
    Percent5 TEXT(50) COLLATE NOCASE,
    BPrice TEXT(50) COLLATE NOCASE,
    CPrice TEXT(50) COLLATE NOCASE,
    DPrice TEXT(50) COLLATE NOCASE
);
CREATE INDEX idx_tblPartGroup_Description ON tblPartGroup (Description);

-- Suppliers.
CREATE TABLE tblVendors (
    VendorID INTEGER PRIMARY KEY AUTOINCREMENT,
    CompanyName TEXT(50) COLLATE NOCASE,
    FirstName TEXT(50) COLLATE NOCASE,
    LastName TEXT(50) COLLATE NOCASE,
    Address TEXT(255) COLLATE NOCASE,
    City TEXT(50) COLLATE NOCASE,
    State TEXT(50) COLLATE NOCASE,
    Zip TEXT(20) COLLATE NOCASE,
    Phone TEXT(30) COLLATE NOCASE,
    Fax TEXT(30) COLLATE NOCASE,
    email TEXT(255) COLLATE NOCASE,
    website TEXT(255) COLLATE NOCASE
);
CREATE INDEX idx_tblVendors_CompanyName ON tblVendors (CompanyName);

-- Labour codes: a kind of billable work with its default hours and four hourly rates.
CREATE TABLE tblLaborTypes (
    LaborTypeID INTEGER PRIMARY KEY AUTOINCREMENT,
    LaborCode TEXT(50) COLLATE NOCASE,
    Title TEXT(100) COLLATE NOCASE,
    -- The description printed on invoices.
    Desciption LONGTEXT COLLATE NOCASE,
    Taxable YESNO NOT NULL DEFAULT 0,
    Hours DOUBLE,
    LaborRateA CURRENCY,
    LaborRateB CURRENCY,
    LaborRateC CURRENCY,
    LaborRateD CURRENCY
);
CREATE INDEX idx_tblLaborTypes_LaborCode ON tblLaborTypes (LaborCode);
CREATE INDEX idx_tblLaborTypes_Title ON tblLaborTypes (Title);

-- The company row of a newly supplied database: no company details yet, work orders start at
-- 1001, USA money and date formats, one tax rate of 0, no mail server, and not yet started.
INSERT INTO tblMCI (MCIID, invoicenumber, SalesTaxRate, SalesTaxRate2, HowTax, HowTaxCharge,
                    CurrencyFormat, DefInvoice, HeaderFont, FirstRunDone)
VALUES (1, 1001, 0, 0, 'We have 1 Tax Rate', 'Apply the 2nd tax to the retail price',
        'USA $1,234,567.89', 'USA mm/dd/yyyy', 'Arial', 0);

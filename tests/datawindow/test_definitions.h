// Small DataWindow objects for the engine's tests, modelled on the module's:
// a sub-record list, a report form with property expressions, a list with
// totals in its summary band, and an inspection crosstab; with the tables
// they read.
#pragma once

namespace dwtest {

// The patients of a record: one row each, keyed by record and position.
inline constexpr const char* kPatientTable = R"json(
CREATE TABLE hl_vomrak_hz (
  jlxh NUMBER(10) NOT NULL,
  pxxh NUMBER(10) NOT NULL,
  bah  VARCHAR2(40),
  xm   VARCHAR2(40),
  xb   VARCHAR2(8),
  csrq DATE,
  ryzd VARCHAR2(400),
  brxh VARCHAR2(40),
  CONSTRAINT pk_hl_vomrak_hz PRIMARY KEY (jlxh, pxxh)
))json";

// The order of the columns is part of the tests: xm is number 2 in the event "set 1,2", jlxh is
// read as number 7, and 9 is the first number past the end. xb is char(4) here but VARCHAR2(8) in
// the table, so the datastore refuses "12345" although the table would take it. The key columns
// are also updatable, which lets a changed pxxh be written. One test edits this text, searching
// for "columns" in quotes and for jlxh = :al_jlxh, so keep both spellings.
inline constexpr const char* kPatientList = R"json({
  "name": "d_vomrak_hzxx",
  "processing": "tabular",
  "select": "SELECT hl_vomrak_hz.bah, hl_vomrak_hz.xm, hl_vomrak_hz.xb, hl_vomrak_hz.csrq, hl_vomrak_hz.ryzd, hl_vomrak_hz.brxh, hl_vomrak_hz.jlxh, hl_vomrak_hz.pxxh FROM hl_vomrak_hz WHERE hl_vomrak_hz.jlxh = :al_jlxh ORDER BY hl_vomrak_hz.bah ASC",
  "arguments": [{"name": "al_jlxh", "type": "number"}],
  "update": {"table": "hl_vomrak_hz", "key": ["jlxh", "pxxh"],
             "updatable": ["bah", "xm", "xb", "csrq", "ryzd", "brxh", "jlxh", "pxxh"]},
  "bands": {"detail": {"height": 188}},
  "columns": [
    {"name": "bah", "dbname": "hl_vomrak_hz.bah", "type": "char(20)", "tabsequence": 10,
     "tag": "NOTNULL", "x": 202, "y": 16, "color": 0},
    {"name": "xm", "dbname": "hl_vomrak_hz.xm", "type": "char(20)", "tabsequence": 20},
    {"name": "xb", "dbname": "hl_vomrak_hz.xb", "type": "char(4)", "tabsequence": 30},
    {"name": "csrq", "dbname": "hl_vomrak_hz.csrq", "type": "datetime", "tabsequence": 40,
     "edit": {"style": "editmask"}, "editmask": {"mask": "yyyy-mm-dd"}, "format": "yyyy-mm-dd"},
    {"name": "ryzd", "dbname": "hl_vomrak_hz.ryzd", "type": "char(200)", "tabsequence": 50},
    {"name": "brxh", "dbname": "hl_vomrak_hz.brxh", "type": "char(20)"},
    {"name": "jlxh", "dbname": "hl_vomrak_hz.jlxh", "type": "decimal(0)"},
    {"name": "pxxh", "dbname": "hl_vomrak_hz.pxxh", "type": "decimal(0)"}
  ],
  "texts": [
    {"name": "bah_t", "text": "病案号", "tag": "病案号：", "x": 9, "y": 16},
    {"name": "xm_t", "text": "姓名"},
    {"name": "csrq_t", "text": "出生日期", "tag": "出生日期："}
  ],
  "buttons": [
    {"name": "cb_bah", "text": "病案号", "x": 9, "y": 16, "height": 156}
  ]
})json";

// A report table and its one-row form: the signature button shows for a
// user whose level is not above 1 or while the report is unsigned; the
// review columns open below level 2, the handling ones at level 1 or less.
inline constexpr const char* kReportTable = R"json(
CREATE TABLE hl_hlycsb (
  jlxh   NUMBER(10) NOT NULL,
  ksdm   VARCHAR2(20),
  fssj   DATE,
  fsjg   VARCHAR2(4000),
  hszqm  VARCHAR2(20),
  ycfxd  VARCHAR2(200),
  clbm   VARCHAR2(20),
  fpdf   NUMBER(6,1),
  CONSTRAINT pk_hl_hlycsb PRIMARY KEY (jlxh)
))json";

// In the protect expressions 0 opens a column and 1 locks it. With ai_yhzdj 1 and a signed hszqm,
// both ycfxd and clbm give 0; at level 2, or without a signature, they give 1. For visible the
// meaning turns round: bb_hszqm gives 0, hidden, at level 2 once signed, and 1 while unsigned.
// cb_ksmc depends on another column's property, read through describe: with fssj at tabsequence 10
// it shows, at 0 it hides. hzxx comes from a constant in the SELECT, not from a table column, so
// it is left out of the updatable list.
inline constexpr const char* kReportForm = R"json({
  "name": "d_hlycsb",
  "processing": "freeform",
  "select": "SELECT hl_hlycsb.fssj, hl_hlycsb.fsjg, '' hzxx, hl_hlycsb.hszqm, hl_hlycsb.ycfxd, hl_hlycsb.clbm, hl_hlycsb.fpdf, hl_hlycsb.jlxh, hl_hlycsb.ksdm FROM hl_hlycsb WHERE hl_hlycsb.jlxh = :al_jlxh",
  "arguments": [{"name": "al_jlxh", "type": "number"}, {"name": "ai_yhzdj", "type": "number"},
                {"name": "as_ksdm", "type": "string"}],
  "update": {"table": "hl_hlycsb", "key": ["jlxh"],
             "updatable": ["fssj", "fsjg", "hszqm", "ycfxd", "clbm", "fpdf", "jlxh", "ksdm"]},
  "zoom": 100,
  "bands": {"header": {"height": 252}, "detail": {"height": 3960}, "footer": {"height": 64}},
  "columns": [
    {"name": "fssj", "dbname": "hl_hlycsb.fssj", "type": "datetime", "tabsequence": 10,
     "editmask": {"mask": "yyyy-mm-dd hh:mm"}},
    {"name": "fsjg", "dbname": "hl_hlycsb.fsjg", "type": "char(4000)", "tabsequence": 20,
     "lengthunit": "bytes"},
    {"name": "hzxx", "dbname": "hzxx", "type": "char"},
    {"name": "hszqm", "dbname": "hl_hlycsb.hszqm", "type": "char(20)"},
    {"name": "ycfxd", "dbname": "hl_hlycsb.ycfxd", "type": "char(200)", "tabsequence": 100,
     "protect": {"expression": "if(ai_yhzdj < 2 and not(isnull(hszqm) or hszqm = \"\"),0,1)"}},
    {"name": "clbm", "dbname": "hl_hlycsb.clbm", "type": "char(20)", "tabsequence": 110,
     "protect": {"expression": "if(ai_yhzdj <= 1 and not(isnull(hszqm) or hszqm = \"\"),0,1)"}},
    {"name": "fpdf", "dbname": "hl_hlycsb.fpdf", "type": "decimal(1)"},
    {"name": "jlxh", "dbname": "hl_hlycsb.jlxh", "type": "decimal(0)"},
    {"name": "ksdm", "dbname": "hl_hlycsb.ksdm", "type": "char(10)"}
  ],
  "texts": [
    {"name": "st_user", "text": "Velmora", "band": "header"},
    {"name": "fssj_t", "text": "发生时间", "x": 400, "y": 300},
    {"name": "hzxx_", "text": "患者信息"}
  ],
  "buttons": [
    {"name": "bb_hszqm", "text": "护士长签名",
     "visible": {"expression": "if(ai_yhzdj > 1 and not(isnull(hszqm) or hszqm = \"\"),0,1)",
                 "default": 1}},
    {"name": "cb_ksmc", "text": "科室",
     "visible": {"expression": "if( describe(\"fssj.tabsequence\") = '0',0,1)", "default": 1}},
    {"name": "wb_fpdf", "text": "复评",
     "visible": {"expression": "if( fpdf > 0 ,1,0)", "default": 0}}
  ],
  "computes": [
    {"name": "compute_1", "band": "footer", "expression": "'共 ' + pageCount() + ' 页'",
     "format": "[GENERAL]"}
  ]
})json";

// Deductions of an evaluation with their totals in the summary band.
inline constexpr const char* kDeductionTable = R"json(
CREATE TABLE hl_vomrak_kfly (
  jlxh NUMBER(10) NOT NULL,
  pxxh NUMBER(10) NOT NULL,
  kfly VARCHAR2(200),
  kf   NUMBER(6,1),
  bzf  NUMBER(6,1),
  CONSTRAINT pk_hl_vomrak_kfly PRIMARY KEY (jlxh, pxxh)
))json";

// kfly comes first, so the sort criterion #1 in the tests means this column; moving it changes
// their result. df_hj is built from the names of two other computed fields, not from columns, so
// renaming kf_hj or bzf_hj breaks it too. The background of kf alternates by row: for row 2,
// mod(2, 2) is 0 and the tinted colour applies, for row 1 white. The default 16777215 is that same
// white, 255 + 255 * 256 + 255 * 65536. kf alone has an initial value, and the tests rely on bzf
// starting as null.
inline constexpr const char* kDeductionList = R"json({
  "name": "d_vomrak_kfly",
  "processing": "tabular",
  "select": "SELECT kfly, kf, bzf, jlxh, pxxh FROM hl_vomrak_kfly WHERE jlxh = :al_jlxh ORDER BY pxxh",
  "arguments": [{"name": "al_jlxh", "type": "number"}],
  "update": {"table": "hl_vomrak_kfly", "key": ["jlxh", "pxxh"],
             "updatable": ["kfly", "kf", "bzf", "jlxh", "pxxh"]},
  "bands": {"detail": {"height": 132}, "summary": {"height": 64}},
  "columns": [
    {"name": "kfly", "dbname": "hl_vomrak_kfly.kfly", "type": "char(100)"},
    {"name": "kf", "dbname": "hl_vomrak_kfly.kf", "type": "number", "initial": "0",
     "background": {"color": {"expression": "If( mod(getrow(),2)=0,rgb(236,242,249),rgb(255,255,255))",
                              "default": 16777215}}},
    {"name": "bzf", "dbname": "hl_vomrak_kfly.bzf", "type": "number"},
    {"name": "jlxh", "dbname": "hl_vomrak_kfly.jlxh", "type": "decimal(0)"},
    {"name": "pxxh", "dbname": "hl_vomrak_kfly.pxxh", "type": "decimal(0)"}
  ],
  "computes": [
    {"name": "kf_hj", "band": "summary", "expression": "sum(kf for all)"},
    {"name": "bzf_hj", "band": "summary", "expression": "sum(bzf for all)"},
    {"name": "df_hj", "band": "summary", "expression": "bzf_hj + kf_hj"},
    {"name": "compute_1", "band": "header", "expression": "count(jlxh for all)"}
  ]
})json";

// Inspections with their item deductions, shown one row per inspection and
// one column per item group found in the data.
inline constexpr const char* kInspectionTable = R"json(
CREATE TABLE hl_jc (
  jlxh NUMBER(10) NOT NULL,
  ksmc VARCHAR2(40),
  pjxm VARCHAR2(40),
  kf   NUMBER(6,1),
  bzf  NUMBER(6,1)
))json";

// The SELECT delivers one record per deduction, and the crosstab section folds them: records with
// equal jlxh, ksmc and bzf make one row, the texts in pjxm become columns, and kf is summed where
// the two meet. Two records of -2 and -1 for inspection 1 in one group thus give a single cell of
// -3. compute_kf totals the cells built from the value kf, and compute_df adds that negative total
// to bzf: 100 + -6 = 94. A test cuts the SELECT at ORDER BY to add a condition, so the clause must
// stay last.
inline constexpr const char* kInspectionCrosstab = R"json({
  "name": "d_jc_cx",
  "processing": "crosstab",
  "select": "SELECT jlxh, ksmc, bzf, pjxm, kf FROM hl_jc WHERE bzf >= :al_min ORDER BY jlxh DESC",
  "arguments": [{"name": "al_min", "type": "number"}],
  "columns": [
    {"name": "jlxh", "dbname": "hl_jc.jlxh", "type": "decimal(0)"},
    {"name": "ksmc", "dbname": "hl_jc.ksmc", "type": "char(40)", "tabsequence": 10},
    {"name": "bzf", "dbname": "hl_jc.bzf", "type": "number"},
    {"name": "pjxm", "dbname": "hl_jc.pjxm", "type": "char(40)"},
    {"name": "kf", "dbname": "hl_jc.kf", "type": "number"}
  ],
  "texts": [{"name": "st_tjtj", "text": "", "band": "header"}],
  "computes": [{"name": "compute_df", "expression": "bzf + compute_kf"}],
  "crosstab": {
    "rows": ["jlxh", "ksmc", "bzf"],
    "columns": "pjxm",
    "values": [{"name": "kf", "expression": "sum(kf for crosstab)", "type": "number"}],
    "totals": [{"name": "compute_kf", "value": "kf"}]
  }
})json";

}  // namespace dwtest

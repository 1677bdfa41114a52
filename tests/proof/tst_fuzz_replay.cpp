// The fuzzers' seed corpus and every input that once broke a parser, replayed on each run of
// the ordinary suite, so that a fixed fault stays fixed without a fuzzer at hand.
#include "fuzz/checks/round_trip.h"
#include "fuzz/checks/seeds.h"

#include <QTest>

using roundtrip::Parser;

class TestFuzzReplay : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
};

void TestFuzzReplay::roundTrip_data() {
    QTest::addColumn<int>("parser");
    QTest::addColumn<QByteArray>("input");
    for (Parser parser : roundtrip::AllParsers) {
        const QString name = roundtrip::nameOf(parser);
        for (const roundtrip::Seed& seed : roundtrip::seedsFor(parser))
            QTest::addRow("%s/seed/%s", qPrintable(name), qPrintable(seed.name))
                << int(parser) << seed.bytes;
        for (const roundtrip::Seed& past :
             roundtrip::filesIn(QStringLiteral(ZAVLIN_FUZZ_REGRESSIONS "/") + name))
            QTest::addRow("%s/regression/%s", qPrintable(name), qPrintable(past.name))
                << int(parser) << past.bytes;
    }
}

void TestFuzzReplay::roundTrip() {
    QFETCH(int, parser);
    QFETCH(QByteArray, input);
    const QString failure = roundtrip::check(Parser(parser), input);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_GUILESS_MAIN(TestFuzzReplay)
#include "tst_fuzz_replay.moc"

#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

#include <functional>

class DataSet;

// The rows of a data set as a read-only table: a column per field of its list, a role per field
// named after it (roleNames), so a view reads "TITULO" of a row whatever the column. Rows arrive
// as the data set fetches them (canFetchMore/fetchMore fetch the next window); opening or
// closing the data set starts the table anew. Each data set has one, its child (of()).
//
// Beside the fields, a row offers the text assistive technology reads for it (AccessibleTextRole:
// the spoken fields that are not empty, then its position, "3 de 42 / 3 of 42"), and whether its
// paper is starred (StarredRole, false until a star lookup is set; none for a row without a key).
class DataSetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Role {
        StarredRole = Qt::UserRole,  // bool: the row's paper is in the visitor's agenda
        FirstFieldRole = Qt::UserRole + 16, // field n is read with FirstFieldRole + n
    };
    // How many rows one fetchMore asks the data set for.
    static constexpr int fetchStep = 64;

    explicit DataSetModel(DataSet &dataSet);
    ~DataSetModel() override;

    // The data set's model, made on first use.
    static DataSetModel &of(DataSet &dataSet);

    DataSet *dataSet() const { return m_dataSet; }
    // The role of a field of the list (by name, without regard to case), -1 when there is none.
    int fieldRole(const QString &field) const;
    // The current record of the data set, -1 without one.
    int currentRow() const;

    // What is read aloud for a row, in this order: each entry the values of its fields joined by
    // " - " (a start and an end time), left out when they are all empty. By default every text
    // field, one an entry.
    using Spoken = QList<QStringList>;
    void setSpokenFields(const Spoken &fields) { m_spokenFields = fields; }
    Spoken spokenFields() const { return m_spokenFields; }
    // Says whether the paper of a key is starred; the key is read from keyField.
    void setStarLookup(const QString &keyField, std::function<bool(const QString &key)> starred);
    // The stars changed: the views repaint every row.
    void starsChanged();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // The text read aloud for a row (AccessibleTextRole).
    QString spokenText(int row) const;

signals:
    void currentRowChanged(int row);

private:
    bool active() const;
    void reset();
    void rowsFetched();
    void currentChanged();

    QPointer<DataSet> m_dataSet;
    Spoken m_spokenFields;
    QString m_keyField;
    std::function<bool(const QString &)> m_starred;
    int m_rows = 0;
    bool m_active = false;
    bool m_announcing = false; // a reset or an insertion is being announced
};

#pragma once

// The federation's monthly report of expert points ("02bis"): the screen
// that chooses the series, the period, the sending number, the output and
// the season, the screen of the report's standing settings, and the sheet
// and file the edition produces.
namespace gestionpoints {

// The report screen, until Echap or F10 (back to the points menu). Reads
// ligneprompt as the line to start on.
void edition02bis();

// The report's standing settings (responsible, district, committee, months
// or columns, simultaneous tournaments, players without licence, price);
// written back to the options file on Echap or F10.
void config02bis();

// The sheet of the last accumulation, written to the open spool, and for a
// federation file edition the report file on the drive "a:".
void impri02bis();

// The list of the afternoon or evening tournaments recorded since the first
// tournament of the report, in date order, for a manual choice.
void choixtournois();

} // namespace gestionpoints

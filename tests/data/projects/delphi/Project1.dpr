program Project1;

uses
  Forms,
  Unit1 in 'Unit1.pas' {Form1},
  Utils in '..\common\UTILS.PAS',
  SysUtils,
  Data in 'Data.pas' {DataModule1: TDataModule};

{$R *.res}
{$R 'Extra.res' 'Extra.rc'}
{%File 'Readme.txt'}
{$R+}

begin
  Application.Initialize;
  Application.CreateForm(TForm1, Form1);
  Application.Run;
end.
